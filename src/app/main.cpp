/*
 * Program entry: hands the arguments to RunProgram and returns its status.
 */
#include "app/startup.h"

int main(int argc, char* argv[])
{
    return belmira::RunProgram(argc, argv);
}
