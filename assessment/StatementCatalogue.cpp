/*
 * Lists the questionnaire's statements, each row giving a number, the area that it speaks for and
 * its Portuguese text. The numbers run from 1 to 80 in row order, so statement n stands at index n
 * - 1, and a row inserted or moved means renumbering those after it. Each of the eight areas has
 * exactly ten statements, which gives them all the same highest possible score. To keep that
 * balance, a statement given to another area needs one given back in exchange.
 */
#include "StatementCatalogue.h"

namespace assessment {

namespace {
// These short names keep the table's rows narrow; each stands for one InterestArea value, and the
// compiler rejects a misspelt one. Arts has number 1, so it wins any tie in RankTopThree: with
// Arts and Business both at 6, only Arts is listed for that score.
constexpr auto Arts = InterestArea::Arts;
constexpr auto Exact = InterestArea::ExactSciences;
constexpr auto Health = InterestArea::LifeAndHealth;
// No two Comms rows stand next to each other, and the same holds for Exact; the other areas each
// have at least one neighbouring pair, such as 43 and 44 for Business.
constexpr auto Comms = InterestArea::Communications;
constexpr auto People = InterestArea::PeopleAndCommunity;
constexpr auto Business = InterestArea::Business;
constexpr auto Society = InterestArea::SocietyAndEnvironment;
// Engineering has the highest number, so it loses a tie with any other area. Handed to
// AdjustAreaScore, it moves the count at index 7, since AreaIndex takes one from the area's
// number.
constexpr auto Engineering = InterestArea::Engineering;
} // namespace

// The areas are interleaved on purpose, so that the window does not give them away.
const std::array<Statement, StatementCount> StatementCatalogue = {{
    {1, Comms, "Resumo das principais notícias do ano"},
    {2, Engineering, "O mecanismo digital"},
    {3, Health, "Como funciona o coração humano"},
    {4, Comms, "A história da imprensa no Brasil"},
    {5, People, "O que é doença mental?"},
    {6, Business, "Economia Brasileira"},
    {7, Arts, "Biografia de grandes pintores"},
    {8, Arts, "A música popular brasileira"},
    {9, Arts, "Os segredos da dança clássica"},
    {10, Comms, "Os bastidores de um festival de cinema"},
    {11, Society, "O crescimento das cidades brasileiras"},
    {12, Exact, "As grandes descobertas da Física"},
    {13, Business, "Como abrir o próprio negócio"},
    {14, Exact, "Os mistérios dos números primos"},
    {15, Engineering, "Como se constrói uma ponte"},
    {16, Exact, "A origem do universo"},
    {17, People, "Como ajudar um amigo deprimido"},
    {18, Health, "Alimentação e saúde"},
    {19, Exact, "Jogos de lógica e raciocínio"},
    {20, Engineering, "Os motores do futuro"},
    {21, Exact, "A matemática do dia a dia"},
    {22, Arts, "O teatro grego antigo"},
    {23, Engineering, "Robôs na linha de montagem"},
    {24, People, "O trabalho voluntário nas comunidades"},
    {25, Society, "A preservação da Floresta Amazônica"},
    {26, Engineering, "Novos materiais para a construção civil"},
    {27, Engineering, "Como os engenheiros constroem pontes, túneis e barragens"},
    {28, People, "A educação de crianças especiais"},
    {29, Society, "O fim do comunismo"},
    {30, Health, "Um passeio pelo parque ecológico"},
    {31, Business, "O mercado de ações"},
    {32, Engineering, "Como funciona um satélite"},
    {33, Comms, "O poder da propaganda na televisão"},
    {34, People, "Os direitos dos idosos"},
    {35, Arts, "A arte da fotografia"},
    {36, Comms, "Entrevista com um grande repórter"},
    {37, Society, "Novos métodos de ensino nas escolas"},
    {38, Exact, "A teoria da relatividade"},
    {39, Arts, "Os grandes museus do mundo"},
    {40, Exact, "Os enigmas da astronomia"},
    {41, Engineering, "A usina hidrelétrica de Itaipu"},
    {42, Comms, "O futuro do rádio no Brasil"},
    {43, Business, "Como administrar bem uma empresa"},
    {44, Business, "O comércio exterior brasileiro"},
    {45, Comms, "A linguagem das histórias em quadrinhos"},
    {46, Business, "Marketing e vendas"},
    {47, People, "A vida nas comunidades carentes"},
    {48, Exact, "Probabilidade e jogos de azar"},
    {49, Arts, "A escultura de Aleijadinho"},
    {50, People, "Como vencer a timidez"},
    {51, Engineering, "A eletrônica dos aparelhos modernos"},
    {52, Society, "Os povos indígenas do Brasil"},
    {53, Health, "Vacinas e o combate às epidemias"},
    {54, Society, "A poluição dos rios e mares"},
    {55, Health, "Os primeiros socorros em acidentes"},
    {56, Business, "Os bancos e o crédito pessoal"},
    {57, Comms, "O jornalismo na era da internet"},
    {58, Exact, "Equações e fórmulas famosas"},
    {59, Arts, "Os grandes compositores clássicos"},
    {60, Comms, "A arte de falar em público"},
    {61, Exact, "As reações químicas do cotidiano"},
    {62, People, "A família e os conflitos entre gerações"},
    {63, People, "O papel do psicólogo na escola"},
    {64, Health, "Os avanços da genética"},
    {65, Health, "As plantas medicinais"},
    {66, Business, "Como investir bem o dinheiro da sua poupança"},
    {67, Health, "A vida dos animais marinhos"},
    {68, Society, "A Revolução Francesa"},
    {69, Society, "O trânsito nas grandes cidades"},
    {70, People, "Como lidar com a agressividade infantil"},
    {71, Engineering, "A informática e a automação nas fábricas brasileiras"},
    {72, Society, "A desigualdade social no mundo"},
    {73, Arts, "O artesanato brasileiro"},
    {74, Health, "O funcionamento do cérebro"},
    {75, Comms, "Como se produz um telejornal, do começo ao fim"},
    {76, Business, "A profissão de contador"},
    {77, Society, "A reciclagem do lixo urbano"},
    {78, Health, "A prevenção de cáries em crianças e adolescentes"},
    {79, Arts, "Os estilos da pintura moderna"},
    {80, Business, "Os segredos do comércio eletrônico"},
}};

} // namespace assessment
