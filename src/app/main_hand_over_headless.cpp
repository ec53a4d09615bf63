// The headless build's first program: one marker per user, the plain mailbox name.
#include "app/hand_over.h"

int main(int argc, char** argv) { return assistant::app::runHandOver(argc, argv, ""); }
