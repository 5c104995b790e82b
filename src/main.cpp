// SPDX-License-Identifier: GPL-3.0-or-later
// The wayloom executable.
#include "ui/program.h"

int main(int argc, char** argv) { return wayloom::RunWayloom(argc, argv); }
