#include "lib/host.h"

int main() { return zorvane::runHost(); }
