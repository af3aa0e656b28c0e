// klangpresse-eng: the English program.
#include "startup.h"

int main(int argc, char** argv) { return RunKlangpresse(argc, argv, "eng"); }
