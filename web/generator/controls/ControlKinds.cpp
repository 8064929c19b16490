/*
 * Keeps the walks in one table, built on the first call and shared by every later one.
 */
#include "ControlKinds.h"

#include "Buttons.h"
#include "Memo.h"
#include "Paragraph.h"
#include "Statement.h"
#include "StatusBar.h"

const std::vector<KindWalk>& ControlKinds() {
    static const std::vector<KindWalk> kinds{WalkParagraph, WalkButtons, WalkStatement, WalkMemo,
                                             WalkStatusBar};
    return kinds;
}
