#pragma once

class QWidget;

// How screen readers see the windows where the toolkit's own view falls short: the
// questionnaire as a window (so that a reader's title and status-bar commands find it),
// its status bar as one line that never changes under the reader, and the result boxes
// line by line as they were written, a text a line however the box wraps it. Installed
// once, by SetUpApplication().
void InstallReaderAccess();

// Called as `window` hides. The toolkit tells readers that each of its controls is no
// longer shown; a reader keeps that, and at the next opening, if it asks about the window
// before it has read the controls' news of being shown again (Orca 48 does when it finds
// the new window while it handles the key that opened it), it hears none of them. So
// readers are told that the controls are shown: they are, whenever their window is.
void KeepControlsShownToReaders(QWidget& window);
