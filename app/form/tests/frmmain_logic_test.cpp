// The window's behaviour, once for every front end: TFrmMainLogic over a fake
// view that records every step a handler asks of the window (fields set,
// pickers read and set, boxes, cursor, clipboard, browser), with the real
// converter behind it. No toolkit: each front end's own suite checks that its
// controls do what the view is asked.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "CnNumeralReader.h"
#include "TestDates.h"
#include "TextEncoding.h"
#include "UExceptions.h"
#include "UFrmMainLayout.h"
#include "UFrmMainLogic.h"
#include "UThreadEncoding.h"

namespace {

using H = TFrmMainHandler;

std::string Narrow(std::u16string_view Text) { return WideToNarrow(Text); }
std::string Utf8(std::u16string_view Text) { return WideToUtf8(Text); }

// A window without a toolkit: what the handlers ask of it, step by step.
class TFakeView final : public TFrmMainView {
 public:
  std::map<std::string_view, TDateTime> Pickers{{"DateTimePicker1", 0.0}, {"DateTimePicker2", 0.0}};
  std::map<std::string_view, std::string> Fields{
      {"TxtDate1", ""}, {"TxtDate2", ""}, {"TxtTime1", ""}, {"TxtTime2", ""}};
  std::vector<std::string> Steps;  // in the order asked, texts as UTF-8
  std::string Clipboard = "earlier content";
  bool Busy = false;             // another program holds the clipboard
  std::string FailingField;      // setting a text into this field throws
  std::vector<TDateTime> Clock;  // what the clock says, read after read
  std::size_t ClockReads = 0;

  TDateTime PickerValue(const TControlLayout& Picker) const override {
    EXPECT_TRUE(Picker.Kind == TControlKind::DatePicker || Picker.Kind == TControlKind::TimePicker) << Picker.Name;
    return Pickers.at(Picker.Name);
  }
  void SetPickerValue(const TControlLayout& Picker, TDateTime Value) override {
    Steps.push_back("picker " + std::string(Picker.Name));
    Pickers.at(Picker.Name) = Value;
  }
  std::string FieldText(const TControlLayout& Field) const override { return Fields.at(Field.Name); }
  void SetFieldText(const TControlLayout& Field, const std::string& Text) override {
    EXPECT_EQ(Field.Kind, TControlKind::Edit) << Field.Name;
    if (!Text.empty() && Field.Name == FailingField) throw std::runtime_error("Spelling failed");
    Steps.push_back("set " + std::string(Field.Name) + (Text.empty() ? "" : " " + Utf8(NarrowToWide(Text))));
    Fields.at(Field.Name) = Text;
  }
  void CopyToClipboard(const std::string& Text) override {
    if (Busy) throw std::runtime_error("Cannot open clipboard");
    Steps.push_back("copy " + Utf8(NarrowToWide(Text)));
    Clipboard = Text;
  }
  void ShowCopiedBox() override { Steps.push_back("copied box"); }
  void ShowErrorBox(std::u16string_view Text) override { Steps.push_back("error box " + Utf8(Text)); }
  void RestoreDefaultCursor() override { Steps.push_back("cursor"); }
  void OpenUrl(const std::string& Address) override { Steps.push_back("open " + Utf8(NarrowToWide(Address))); }
  TDateTime Now() const override {
    auto& Self = const_cast<TFakeView&>(*this);
    Self.Steps.push_back("clock");
    return Clock.empty() ? 0.0 : Clock.at(std::min(Self.ClockReads++, Clock.size() - 1));
  }

  std::u16string Field(std::string_view Name) const { return NarrowToWide(Fields.at(Name)); }
};

class FrmMainLogic : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(NarrowTextHoldsNumerals()) << "a locale whose encoding lacks the numerals"; }

  // A change by the user: the picker holds Value, then its change event runs.
  void Change(std::string_view Picker, TDateTime Value) {
    View.Pickers.at(Picker) = Value;
    Logic.Run(FrmMainFind(Picker)->Handler);
  }

  TFakeView View;
  TFrmMainLogic Logic{View};
};

// Time style two as a person writes it from style one: the 11 pairs.
std::u16string StyleTwoOf(std::u16string StyleOne) {
  const std::u16string_view From = u"壹贰叁肆伍陆柒捌玖拾时", To = u"一二三四五六七八九十点";
  for (char16_t& C : StyleOne)
    if (const auto At = From.find(C); At != From.npos) C = To[At];
  return StyleOne;
}

// Reads 拾贰时叁拾分肆拾伍秒 back into seconds of the day with the independent reader; -1 when it cannot.
long SecondsOf(std::u16string_view StyleOne) {
  const auto Wide = cnreader::DecodeUtf8(Utf8(StyleOne));
  if (!Wide || Wide->empty() || Wide->back() != U'秒') return -1;
  const std::u32string_view All(*Wide);
  const auto Hour = All.find(U'时'), Minute = All.find(U'分');
  if (Hour == All.npos || Minute == All.npos || Minute < Hour) return -1;
  const auto Hours = cnreader::ReadNumber(All.substr(0, Hour));
  const auto Minutes = cnreader::ReadNumber(All.substr(Hour + 1, Minute - Hour - 1));
  const auto Seconds = cnreader::ReadNumber(All.substr(Minute + 1, All.size() - Minute - 2));
  if (!Hours || !Minutes || !Seconds) return -1;
  return static_cast<long>((*Hours * 60 + *Minutes) * 60 + *Seconds);
}

// Creation: the clock read twice, the first reading into the date picker and
// the second into the time picker, then the date handler before the time
// handler, each emptying its pair before spelling it.
TEST_F(FrmMainLogic, CreationSetsBothPickersFromTheClockAndFillsAllFourFields) {
  View.Clock = {DateTimeOf(2012, 10, 28, 12.5), DateTimeOf(2012, 10, 28, 12.5 + 1.0 / 3600)};
  Logic.Run(H::FormCreate);
  EXPECT_EQ(View.Pickers.at("DateTimePicker1"), View.Clock[0]);
  EXPECT_EQ(View.Pickers.at("DateTimePicker2"), View.Clock[1]);
  const std::vector<std::string> Expected = {
      "clock",
      "picker DateTimePicker1",
      "clock",
      "picker DateTimePicker2",
      "set TxtDate1",
      "set TxtDate2",
      "set TxtDate1 两仟零壹拾贰年壹拾月贰拾捌日",
      "set TxtDate2 贰零壹贰年零壹拾月贰拾捌日",
      "cursor",
      "set TxtTime1",
      "set TxtTime2",
      "set TxtTime1 拾贰时叁拾分壹秒",  // the second reading, a second later
      "set TxtTime2 十二点三十分一秒",
  };
  EXPECT_EQ(View.Steps, Expected);
}

struct TDateCase {
  int Year;
  unsigned Month, Day;
  std::u16string_view Normal, Bank;
};

const TDateCase kDates[] = {
    {2012, 10, 28, u"两仟零壹拾贰年壹拾月贰拾捌日", u"贰零壹贰年零壹拾月贰拾捌日"},
    {2024, 3, 5, u"两仟零贰拾肆年叁月伍日", u"贰零贰肆年叁月零伍日"},
    {2000, 1, 10, u"两仟年壹月壹拾日", u"贰零零零年零壹月零壹拾日"},
    {1999, 12, 31, u"壹仟玖佰玖拾玖年壹拾贰月叁拾壹日", u"壹玖玖玖年壹拾贰月叁拾壹日"},
    {1987, 11, 25, u"壹仟玖佰捌拾柒年壹拾壹月贰拾伍日", u"壹玖捌柒年壹拾壹月贰拾伍日"},
    {1899, 12, 29, u"壹仟捌佰玖拾玖年壹拾贰月贰拾玖日", u"壹捌玖玖年壹拾贰月贰拾玖日"},
    {1899, 12, 30, u"壹仟捌佰玖拾玖年壹拾贰月叁拾日", u"壹捌玖玖年壹拾贰月零叁拾日"},
};

// A date change re-spells TxtDate1 and TxtDate2, emptied first, from the
// calendar date alone (any time of day gives the same texts), puts the cursor
// back, and touches nothing else.
TEST_F(FrmMainLogic, ADateChangeRespellsOnlyTheDateFieldsFromTheCalendarDate) {
  for (const TDateCase& Case : kDates) {
    SCOPED_TRACE(std::to_string(Case.Year) + "-" + std::to_string(Case.Month) + "-" + std::to_string(Case.Day));
    for (const double Hours : {0.0, 6.0, 12.5, 23.99}) {
      View.Fields.at("TxtTime1") = "mark 1";
      View.Fields.at("TxtTime2") = "mark 2";
      View.Steps.clear();
      // Before day 0 the fraction counts back from the day, as TDateTime does.
      const TDateTime Day = DateTimeOf(Case.Year, Case.Month, Case.Day);
      Change("DateTimePicker1", Day < 0 ? Day - Hours / 24 : Day + Hours / 24);
      EXPECT_EQ(View.Field("TxtDate1"), Case.Normal);
      EXPECT_EQ(View.Field("TxtDate2"), Case.Bank);
      const std::vector<std::string> Expected = {"set TxtDate1", "set TxtDate2", "set TxtDate1 " + Utf8(Case.Normal),
                                                 "set TxtDate2 " + Utf8(Case.Bank), "cursor"};
      EXPECT_EQ(View.Steps, Expected);
      EXPECT_EQ(View.Fields.at("TxtTime1"), "mark 1");
      EXPECT_EQ(View.Fields.at("TxtTime2"), "mark 2");
    }
  }
}

// A time change re-spells TxtTime1 and TxtTime2, emptied first, from the time
// of day alone, leaves the cursor alone and the date fields as they were.
TEST_F(FrmMainLogic, ATimeChangeRespellsOnlyTheTimeFields) {
  struct TCase {
    int Hour, Minute, Second;
    std::u16string_view One, Two;
  };
  const TCase Cases[] = {
      {0, 0, 0, u"零时零分零秒", u"零点零分零秒"},
      {8, 5, 9, u"捌时伍分玖秒", u"八点五分九秒"},
      {10, 10, 10, u"拾时拾分拾秒", u"十点十分十秒"},
      {12, 30, 45, u"拾贰时叁拾分肆拾伍秒", u"十二点三十分四十五秒"},
      {20, 0, 1, u"贰拾时零分壹秒", u"二十点零分一秒"},
      {23, 59, 58, u"贰拾叁时伍拾玖分伍拾捌秒", u"二十三点五十九分五十八秒"},
      {23, 59, 59, u"贰拾叁时伍拾玖分伍拾玖秒", u"二十三点五十九分五十九秒"},
  };
  for (const TCase& Case : Cases) {
    SCOPED_TRACE(Utf8(Case.One));
    View.Fields.at("TxtDate1") = "mark 1";
    View.Fields.at("TxtDate2") = "mark 2";
    View.Steps.clear();
    Change("DateTimePicker2", DateTimeOf(1999, 1, 1, Case.Hour + Case.Minute / 60.0 + Case.Second / 3600.0));
    EXPECT_EQ(View.Field("TxtTime1"), Case.One);
    EXPECT_EQ(View.Field("TxtTime2"), Case.Two);
    const std::vector<std::string> Expected = {"set TxtTime1", "set TxtTime2", "set TxtTime1 " + Utf8(Case.One),
                                               "set TxtTime2 " + Utf8(Case.Two)};
    EXPECT_EQ(View.Steps, Expected);  // and no "cursor"
    EXPECT_EQ(View.Fields.at("TxtDate1"), "mark 1");
    EXPECT_EQ(View.Fields.at("TxtDate2"), "mark 2");
  }
}

// Every second of the day, on another day each time and with milliseconds
// that must not count: style one reads back to that second, and style two is
// style one with the 11 substitutions.
TEST_F(FrmMainLogic, TheTimeFieldsFollowEverySecondOfTheDay) {
  for (long Second = 0; Second < 86'400; ++Second) {
    const double Day = static_cast<double>(Second % 4000 + 1);  // after day 0: the fraction is the time of day
    View.Pickers.at("DateTimePicker2") =
        Day + (static_cast<double>(Second) * 1000.0 + static_cast<double>(Second % 1000)) / 86'400'000.0;
    Logic.DateTimePicker2Change();
    const std::u16string One = View.Field("TxtTime1"), Two = View.Field("TxtTime2");
    if (SecondsOf(One) != Second || Two != StyleTwoOf(One))
      FAIL() << "second " << Second << ": " << Utf8(One) << " / " << Utf8(Two);
  }
}

// Each copy button copies what its own field shows at the moment of the
// click, and says so every time, also for the same text again.
TEST_F(FrmMainLogic, EachCopyButtonCopiesItsOwnFieldAndSaysSoEveryTime) {
  const std::pair<H, std::string_view> Buttons[] = {{H::BtnCopy1Click, "TxtDate1"},
                                                    {H::BtnCopy2Click, "TxtDate2"},
                                                    {H::BtnCopy3Click, "TxtTime1"},
                                                    {H::BtnCopy42Click, "TxtTime2"}};
  for (const auto& [Name, Text] : std::map<std::string_view, std::u16string_view>{
           {"TxtDate1", u"一"}, {"TxtDate2", u"二"}, {"TxtTime1", u"三"}, {"TxtTime2", u"四"}})
    View.Fields.at(Name) = Narrow(Text);
  for (const auto& [Handler, Field] : Buttons) {
    SCOPED_TRACE(std::string(Field));
    View.Steps.clear();
    Logic.Run(Handler);
    Logic.Run(Handler);
    const std::string Copy = "copy " + Utf8(View.Field(Field));
    EXPECT_EQ(View.Steps, (std::vector<std::string>{Copy, "copied box", Copy, "copied box"}));
    EXPECT_EQ(View.Clipboard, View.Fields.at(Field));
  }
  // The table says so too: the four buttons and the fields they copy.
  EXPECT_EQ(FrmMainLayout("BtnCopy4").Copies, "TxtTime2");
  EXPECT_EQ(FrmMainLayout("BtnCopy4").Handler, H::BtnCopy42Click);
  // An empty field gives an empty copy, not an error.
  View.Fields.at("TxtDate1").clear();
  View.Steps.clear();
  Logic.Run(H::BtnCopy1Click);
  EXPECT_EQ(View.Steps, (std::vector<std::string>{"copy ", "copied box"}));
}

// A busy clipboard: the error box with the full stop, no success box, the
// clipboard as it was; the window goes on, and the next copy succeeds.
TEST_F(FrmMainLogic, ABusyClipboardShowsTheErrorBoxAndNoSuccess) {
  View.Fields.at("TxtDate2") = Narrow(u"贰零壹贰年零壹拾月贰拾捌日");
  View.Busy = true;
  Logic.Run(H::BtnCopy2Click);
  EXPECT_EQ(View.Steps, (std::vector<std::string>{"error box Cannot open clipboard."}));
  EXPECT_EQ(View.Clipboard, "earlier content");
  View.Busy = false;
  View.Steps.clear();
  Logic.Run(H::BtnCopy2Click);
  EXPECT_EQ(View.Steps, (std::vector<std::string>{"copy 贰零壹贰年零壹拾月贰拾捌日", "copied box"}));
}

// A spelling that fails ends its handler: the pair emptied at the start stays
// empty, or only its first field is filled; the error box says why; the
// other pair is untouched, and the next change spells again.
TEST_F(FrmMainLogic, AFailureInAChangeHandlerLeavesThePairAsFarAsItGot) {
  View.Fields.at("TxtTime1") = "mark 1";
  View.FailingField = "TxtDate2";
  Change("DateTimePicker1", DateTimeOf(2012, 10, 28));
  EXPECT_EQ(View.Field("TxtDate1"), u"两仟零壹拾贰年壹拾月贰拾捌日");
  EXPECT_EQ(View.Fields.at("TxtDate2"), "");
  EXPECT_EQ(View.Steps.back(), "error box Spelling failed.");
  EXPECT_EQ(View.Fields.at("TxtTime1"), "mark 1");

  View.FailingField = "TxtTime1";
  View.Fields.at("TxtTime2") = "mark 2";
  Change("DateTimePicker2", DateTimeOf(2012, 10, 28, 12));
  EXPECT_EQ(View.Fields.at("TxtTime1"), "");
  EXPECT_EQ(View.Fields.at("TxtTime2"), "");
  EXPECT_EQ(View.Steps.back(), "error box Spelling failed.");

  View.FailingField.clear();
  Change("DateTimePicker2", DateTimeOf(2012, 10, 28, 12));
  EXPECT_EQ(View.Field("TxtTime2"), u"十二点零分零秒");
}

// The three links open one and the same address: the home page of this build.
TEST_F(FrmMainLogic, TheThreeLinksOpenTheHomePage) {
  for (const char* Name : {"ImgHome", "TxtRmb", "TxtHome"}) Logic.Run(FrmMainFind(Name)->Handler);
  const std::string Open = "open " + Utf8(HomePageUrl);
  EXPECT_EQ(View.Steps, (std::vector<std::string>{Open, Open, Open}));
  Logic.Run(FrmMainFind("StaticText3")->Handler);  // not a link: nothing
  Logic.Run(H::None);
  EXPECT_EQ(View.Steps.size(), 3u);
}

// What escapes a handler reaches the error box once, whatever it is; an error
// box that itself fails is swallowed, and the window goes on.
TEST_F(FrmMainLogic, WhatEscapesAHandlerReachesTheErrorBoxOnce) {
  struct TThrowingView final : TFrmMainView {
    int Thrown = 0;
    std::vector<std::u16string> Boxes;
    bool BoxFails = false;
    TDateTime PickerValue(const TControlLayout&) const override { return 0; }
    void SetPickerValue(const TControlLayout&, TDateTime) override {}
    std::string FieldText(const TControlLayout&) const override { return {}; }
    void SetFieldText(const TControlLayout&, const std::string&) override {}
    void CopyToClipboard(const std::string&) override {
      ++Thrown;
      throw 42;  // not a std::exception
    }
    void ShowCopiedBox() override {}
    void ShowErrorBox(std::u16string_view Text) override {
      Boxes.emplace_back(Text);
      if (BoxFails) throw std::runtime_error("no box");
    }
    void RestoreDefaultCursor() override {}
    void OpenUrl(const std::string&) override {}
    TDateTime Now() const override { return 0; }
  } Failing;
  TFrmMainLogic Over(Failing);
  Over.Run(H::BtnCopy3Click);
  ASSERT_EQ(Failing.Boxes.size(), 1u);
  EXPECT_EQ(Failing.Boxes[0], u"Unknown error.");
  Failing.BoxFails = true;
  Over.Run(H::BtnCopy3Click);  // noexcept: a failing box must not end the program
  EXPECT_EQ(Failing.Boxes.size(), 2u);
  EXPECT_EQ(Failing.Thrown, 2);
}

// The error box adds a full stop when the message's last character sorts after ".".
TEST(ErrorBox, AddsAFullStopAfterWhatSortsAfterIt) {
  const std::pair<std::u16string_view, std::u16string_view> Cases[] = {
      {u"Cannot open clipboard", u"Cannot open clipboard."},
      {u"Done.", u"Done."},
      {u"Oops!", u"Oops!"},  // '!' sorts before '.'
      {u"code 7", u"code 7."},
      {u"a/", u"a/."},  // '/' sorts just after '.'
      {u"a-", u"a-"},   // '-' just before
      {u"错误", u"错误."},
      {u"", u""},
  };
  for (const auto& [Message, Shown] : Cases) EXPECT_EQ(ExceptionMessageText(Message), Shown) << Utf8(Message);
}

}  // namespace
