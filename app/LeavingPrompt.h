#pragma once

class QWidget;

// In the browser, leaving the page (a back swipe, a link, closing the tab) would lose
// every tick without a word. While any statement of the questionnaire is ticked, the page
// knows it (data-ticked on its body), so that the browser asks before it is left.
void WatchTicksForLeaving(QWidget& questionnaire);
