#pragma once

// How screen readers see the windows where the toolkit's own view falls short: the
// questionnaire as a window (so that a reader's title and status-bar commands find it),
// its status bar as one line that never changes under the reader, and the result boxes
// line by line as they were written, a text a line however the box wraps it. Installed
// once, by SetUpApplication().
void InstallReaderAccess();
