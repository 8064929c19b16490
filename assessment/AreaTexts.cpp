/*
 * Holds the result sentences, which LookUpResultText reads by area number less one.
 */
#include "AreaTexts.h"

namespace assessment {

// The position alone ties a text to its area: Engineering, number 8, is read at index 7. Adjacent
// literals join into one text, so a comma lost between two areas would merge them, shift the later
// ones and leave the last entry empty, and it would still compile.
const std::array<std::string_view, AreaCount> AreaTexts = {
    "Você mostra muita inclinação para as profissões ligadas às artes, como cinema, música, dança "
    "e artes plásticas.",
    "Você tem uma forte tendência para as ciências exatas, dedicadas ao conhecimento puro, como "
    "matemática, física e química.",
    "Você tem grande interesse pelas ciências biológicas e da saúde; considere os cursos de "
    "Medicina, Ciências Biológicas ou Enfermagem.",
    "Você tem aptidão para a área de comunicações; considere cursos como Jornalismo, Publicidade, "
    "Rádio e TV, Cinema ou Produção Cultural.",
    "Seu foco está na pessoa, na comunidade e na assistência; você se realizaria em cursos como "
    "Psicologia, Serviço Social e Terapia Ocupacional.",
    "O mundo da administração e dos negócios atrai você; considere cursos como Administração, "
    "Ciências Contábeis e Relações Internacionais.",
    "As questões das relações humanas e ambientais o atraem; você pode seguir profissões como "
    "Ecologia, História e Ciências Sociais.",
    "Você tem interesse em aplicar a ciência ao desenvolvimento, e a Engenharia é o principal "
    "campo de atuação para quem pensa assim.",
};

} // namespace assessment
