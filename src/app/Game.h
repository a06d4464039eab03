#pragma once

// Parses the command line, builds the engine with its systems and runs the frame loop.
int runGame(int argc, char** argv);
