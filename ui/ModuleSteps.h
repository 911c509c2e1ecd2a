// Start and end of the program's modules in one defined order: steps start in the order they were
// added and end in the reverse order, only those that started.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct TModuleStep {
  std::wstring Name;
  std::function<void()> Start;
  std::function<void()> End; // may be empty
};

class TModuleSteps {
public:
  TModuleSteps() = default;
  ~TModuleSteps() { EndAll(); }
  TModuleSteps(const TModuleSteps &) = delete;
  TModuleSteps &operator=(const TModuleSteps &) = delete;

  // A step added after the start runs at once.
  void Add(TModuleStep step);
  // Starts the steps not yet started; when one throws, those started are ended again and the
  // error goes on.
  void StartAll();
  void EndAll();

private:
  std::vector<TModuleStep> FSteps;
  size_t FStarted = 0;
  bool FRunning = false;
};
