// How long a picker change takes to re-spell its fields: the user's arrow step
// on the real window (offscreen), handler, converter and the two field texts
// included. The step alone on an editor without the window is measured beside
// it, so the difference is the window's own share.
#include "UDateTimePicker.h"
#include "UFrmMainQt.h"

#include <benchmark/benchmark.h>

#include <QApplication>

namespace {

template <class TPickerType>
TPickerType* Picker(TFrmMain& Window, const char* Name, QDateTimeEdit::Section Part) {
  auto* Edit = Window.findChild<TPickerType*>(QString::fromLatin1(Name));
  Edit->setCurrentSection(Part);
  return Edit;
}

void StepAndRespell(benchmark::State& State, const char* Name, QDateTimeEdit::Section Part) {
  TFrmMain Window;
  auto* Edit = Picker<QDateTimeEdit>(Window, Name, Part);
  int Direction = 1;
  for (auto _ : State) {
    Edit->stepBy(Direction);
    Direction = -Direction;
  }
}

void BM_DatePickerChange(benchmark::State& State) {
  StepAndRespell(State, "DateTimePicker1", QDateTimeEdit::DaySection);
}
void BM_TimePickerChange(benchmark::State& State) {
  StepAndRespell(State, "DateTimePicker2", QDateTimeEdit::SecondSection);
}

// The same step on a picker with no handler behind it.
void BM_TimePickerStepOnly(benchmark::State& State) {
  TTimePicker Edit(nullptr);
  Edit.setDisplayFormat(QStringLiteral("HH 时mm 分ss 秒"));
  Edit.setCurrentSection(QDateTimeEdit::SecondSection);
  int Direction = 1;
  for (auto _ : State) {
    Edit.stepBy(Direction);
    Direction = -Direction;
  }
}

BENCHMARK(BM_DatePickerChange);
BENCHMARK(BM_TimePickerChange);
BENCHMARK(BM_TimePickerStepOnly);

}  // namespace

int main(int argc, char* argv[]) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication Application(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
