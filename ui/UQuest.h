#pragma once

#include "PageRoles.h"

#include "CreditMarquee.h"

#include <QString>
#include <QWidget>

#include <array>

class QMessageBox;

class QCheckBox;
class QLabel;
class QPushButton;
class QStatusBar;
class QTimer;

extern const QString MottoText;

// The questionnaire: 80 statements in three columns, "Resultado", "Limpar" and the
// status bar with the credits.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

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
    // The motto box, open and modal: it closes itself and goes.
    QMessageBox* ShowMotto();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QCheckBox* CreateStatement(int n);
    void CreateStatusBar();
    void DockStatusBar();

    QPushButton* BitBtn1 = nullptr;
    QPushButton* BitBtn2 = nullptr;
    QStatusBar* stb1 = nullptr;
    std::array<QLabel*, 2> Panels{};
    QTimer* Timer1 = nullptr;
    // The statement that still carries the instructions for a screen reader, if any.
    QWidget* instructed = nullptr;
};

extern TForm1* Form1;
