/*
 * Prints the message to stderr, then exits with a failure status.
 */
#include "PageFail.h"

#include <cstdio>
#include <cstdlib>

void Fail(const QString& message) {
    std::fprintf(stderr, "make_page: %s\n", qPrintable(message));
    std::exit(EXIT_FAILURE);
}
