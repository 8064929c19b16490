/*
 * Sets Form1 and Form2 once both windows exist, and clears them before either is destroyed.
 */
#include "ApplicationWindows.h"

ApplicationWindows::ApplicationWindows() {
    Form1 = &questionnaire;
    Form2 = &result;
}

ApplicationWindows::~ApplicationWindows() {
    Form2 = nullptr;
    Form1 = nullptr;
}
