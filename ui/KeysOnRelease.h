#pragma once

// Enter and Escape act as they are released, as Space on a button does, in every window.
// A screen reader that reads the keys beside the program (Orca 48 on X does) then has
// the key in hand before a window opens or closes; had the window changed first, it
// would find the new window's focused control while it handles the key and take it as
// already said. A key held down acts once. Installed once, by SetUpApplication().
void InstallKeysOnRelease();
