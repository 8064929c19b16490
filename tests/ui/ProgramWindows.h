#pragma once

#include "ModalDriver.h"
#include "UQuest.h"
#include "UResul.h"

#include <QCheckBox>
#include <QTest>

// Both windows, created in the program's order and reachable through Form1 and Form2
// for as long as this lives.
struct ProgramWindows {
    TForm1 questionnaire;
    TForm2 result;

    ProgramWindows() {
        Form1 = &questionnaire;
        Form2 = &result;
    }
    ~ProgramWindows() {
        Form1 = nullptr;
        Form2 = nullptr;
    }
    ProgramWindows(const ProgramWindows&) = delete;
    ProgramWindows& operator=(const ProgramWindows&) = delete;

    [[nodiscard]] QCheckBox* Statement(int n) const {
        return questionnaire.findChild<QCheckBox*>(QStringLiteral("CheckBox%1").arg(n));
    }

    // Shows the questionnaire, as the program's start does; true once it is active.
    [[nodiscard]] bool ShowQuestionnaire() {
        questionnaire.show();
        return WaitUntilActive(&questionnaire);
    }
};
