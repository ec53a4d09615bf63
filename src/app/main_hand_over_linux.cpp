// The desktop build's first program: the marker and the mailbox of the display,
// as its whole program finds them.
#include "app/hand_over.h"
#include "platform/posix/instance_marker.h"

int main(int argc, char** argv) {
    return assistant::app::runHandOver(argc, argv, assistant::platform::posix::displayScope());
}
