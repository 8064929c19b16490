#pragma once

#include "ApplicationWindows.h"
#include "ModalDriver.h"

#include <QCheckBox>
#include <QPlainTextEdit>
#include <QStringList>
#include <QTest>

#include <memory>

// Both windows, as the program creates them, with what the tests ask of them.
struct ProgramWindows : ApplicationWindows {
    [[nodiscard]] QCheckBox* Statement(int n) const {
        return questionnaire.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n));
    }

    // Shows the questionnaire, as the program's start does; true once it is active.
    [[nodiscard]] bool ShowQuestionnaire() {
        questionnaire.show();
        return WaitUntilActive(&questionnaire);
    }
};

// What the widget test classes hold of the program: both windows, made anew by
// OpenWindows() (from init(), or once for a whole run) and gone with CloseWindows().
struct WindowsFixture {
    std::unique_ptr<ProgramWindows> windows;
    TForm1* form = nullptr;
    TForm2* result = nullptr;

    void OpenWindows() {
        windows = std::make_unique<ProgramWindows>();
        form = &windows->questionnaire;
        result = &windows->result;
    }
    void CloseWindows() {
        form = nullptr;
        result = nullptr;
        windows.reset();
    }
    [[nodiscard]] QCheckBox* statement(int n) const { return windows->Statement(n); }
};

// A result box's lines, none for an empty box.
inline QStringList Lines(const QPlainTextEdit* box) {
    return box->toPlainText().isEmpty() ? QStringList() : box->toPlainText().split('\n');
}
