#pragma once

#include <QString>
#include <QWidget>

#include <array>
#include <cstdint>
#include <memory>

class CompactArrangement;

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;

// The credit marquee of the status bar: which line is being typed, and the position of
// the next character to reveal (1-based, in characters).
enum class TMarqueePhase { Credits, Contact };
extern TMarqueePhase MarqueePhase;
extern std::int32_t MarqueePos;
// Every phase reveals positions 1 to 54, whatever the length of its text.
inline constexpr std::int32_t PhaseLength = 54;

// Producers' names and their e-mail addresses, set when the program is built.
extern QString CreditText;
extern QString ContactText;
// What the status bar shows before each of them.
extern const QString CreditLabel;
extern const QString ContactLabel;
extern const QString MottoText;

// The questionnaire: 80 statements in three columns, "Resultado", "Limpar" and the
// status bar with the credits.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // Takes the design where `available` holds it, else the arrangement for a small
    // screen.
    void FitScreen(QRect available);
    [[nodiscard]] bool IsCompact() const;

    // One handler per area; each serves the ten statements of its area.
    void CheckBox7Click(QCheckBox* Sender);
    void CheckBox12Click(QCheckBox* Sender);
    void CheckBox3Click(QCheckBox* Sender);
    void CheckBox4Click(QCheckBox* Sender);
    void CheckBox5Click(QCheckBox* Sender);
    void CheckBox6Click(QCheckBox* Sender);
    void CheckBox11Click(QCheckBox* Sender);
    void CheckBox27Click(QCheckBox* Sender);

    void BitBtn1Click(); // "Resultado": rank the areas and show their texts
    void BitBtn2Click(); // "Limpar": untick every statement
    void Timer1Timer();
    void stb1DblClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* CreateStatement(int n);
    void CreateStatusBar();
    void DockStatusBar();
    bool TypeNextCharacter(const QString& text);
    void StartPhase(TMarqueePhase phase, const QString& label);

    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QStatusBar* stb1 = nullptr;
    std::array<QLabel*, 2> Panels{};
    QTimer* Timer1 = nullptr;
    std::unique_ptr<CompactArrangement> Arrangement;
};

extern TForm1* Form1;
