// List Roads > From Start City: the start city, then each entry of its road list.
#pragma once

#include "algorithms/step_view.h"

namespace velmar {

class ListCityRoadsRun : public CommandRun {
 public:
  explicit ListCityRoadsRun(StepView& view) : view_(view) {}
  void Run() override;

  // The rows of one city's road list.
  static void ListRoadsOf(StepView& view, const City& city);

 private:
  StepView& view_;
};

}  // namespace velmar
