#pragma once

#include "UQuest.h"
#include "UResul.h"

// The program's two windows, created in its order: the questionnaire, the main window,
// then the result window. Form1 and Form2 name them while they live.
struct ApplicationWindows {
    ApplicationWindows();
    ~ApplicationWindows();
    ApplicationWindows(const ApplicationWindows&) = delete;
    ApplicationWindows& operator=(const ApplicationWindows&) = delete;

    TForm1 questionnaire;
    TForm2 result;
};
