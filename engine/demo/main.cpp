/*
 * Runs the demo: command line, set-up, then the run loop.
 */
#include "engine/demo/DemoApp.h"

int main(int argc, char* argv[]) {
  Lumo::DemoApp app;
  app.SetCommandLine(argc, argv);
  app.SetUpApplication();
  app.RunApplication();
  return 0;
}
