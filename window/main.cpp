/*
 * Hands form1's table to runApplication, whose result becomes the exit code.
 */
#include "runtime/app.h"
#include "window/form1.h"

int main(int argc, char** argv) { return tolvaru::runApplication(argc, argv, tolvaru::form1()); }
