/*
 * Runs start and end steps around one boundary, FStarted: steps below it await their end, the
 * others their start.
 */
#include "ui/ModuleSteps.h"

void TModuleSteps::Add(TModuleStep step) {
  FSteps.push_back(std::move(step));
  if (FRunning) StartAll();
}

void TModuleSteps::StartAll() {
  FRunning = true;
  try {
    // FStarted rises after Start returns, so a step that throws is not ended.
    for (; FStarted < FSteps.size(); ++FStarted)
      if (FSteps[FStarted].Start) FSteps[FStarted].Start();
  } catch (...) {
    EndAll();
    throw;
  }
}

void TModuleSteps::EndAll() {
  FRunning = false;
  while (FStarted > 0) {
    const TModuleStep &step = FSteps[--FStarted];
    // An end step must not stop the others from ending.
    try {
      if (step.End) step.End();
    } catch (...) {
    }
  }
}
