/*
 * Runs the shell to its end, then exits with 0.
 */
#include "lib/run.h"

int main() {
  vorn_lib::run();
  return 0;
}
