/*
 * Passes the command line to RunProgram; its result becomes the exit status.
 */
#include "app/gui/Startup.h"

int main(int argc, char** argv)
{
    return RunProgram(argc, argv);
}
