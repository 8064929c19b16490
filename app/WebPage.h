#pragma once

class TForm1;
class TForm2;
class QWidget;

// In the browser, leaving the page (a back swipe, a link, closing the tab) would lose
// every tick without a word. While any statement of the questionnaire is ticked, the page
// knows it (data-ticked on its body: how many), so that the browser asks before it is left.
void WatchTicksForLeaving(QWidget& questionnaire);

// A screen reader reads the status bar by its name: the whole credit line, rather than
// the characters that it types out.
void NameCreditLine(TForm1& questionnaire);

// The page may be a phone's: each window takes the arrangement that the page holds, and
// again whenever the page changes shape, as when the phone is turned. While the
// questionnaire is arranged for a small screen, the page knows it (data-compact on its
// body) and keeps its own links clear of the window.
void FitWindowsToPage(TForm1& questionnaire, TForm2& result);
