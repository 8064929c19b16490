#pragma once

#include "Ranking.h"

#include <QDialog>

#include <array>
#include <cstddef>

class QPlainTextEdit;
class QPushButton;

// The result window: the texts of the three leading areas above a paragraph of advice.
class TForm2 : public QDialog {
    Q_OBJECT

public:
    explicit TForm2(QWidget* parent = nullptr);
    ~TForm2() override;

    // Adds `line` below the lines already in the box of `rank` (0 to RankCount - 1).
    void AppendLine(std::size_t rank, const QString& line);
    // Opens the window modally and returns at once: finished() tells when it closes. No
    // nested event loop, which the browser could run only through asyncify.
    void ShowModal();

    void Button1Click(); // "OK"

    [[nodiscard]] QPlainTextEdit* Memo(std::size_t rank) const { return Memos.at(rank); }

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::array<QPlainTextEdit*, assessment::RankCount> Memos{}; // Memo1 and on, a rank each
    QPushButton* Button1 = nullptr;
};

// Created hidden at start-up and reused for every result.
extern TForm2* Form2;
