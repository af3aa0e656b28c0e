// klangpresse-ger: the German program.
#include "startup.h"

int main(int argc, char** argv) { return RunKlangpresse(argc, argv, "ger"); }
