#pragma once
// TFrmMain, the program's one window on Qt, built from the window's layout
// table (UFrmMainLayout.h). It owns its controls (as Qt children) and nothing
// else: between events all it knows is the two picker values and the four
// field texts. Spelling is delegated to the converter (TCnDigits), the
// clipboard and the browser to TCommon; each handler creates the converter it
// needs and releases it before it returns.

#include <QWidget>
#include <string_view>

#include "UFrmMainLayout.h"

class QDateEdit;
class QDateTimeEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TNumeralEdit;  // UNumeralEdit.h
template <class TBase>
class TPicker;  // UDateTimePicker.h
using TDatePicker = TPicker<QDateEdit>;
using TTimePicker = TPicker<QDateTimeEdit>;

class TFrmMain : public QWidget {
  Q_OBJECT

 public:
  /// Creates the window with all its controls, then runs FormCreate, so all
  /// four fields are filled before the window is first shown.
  explicit TFrmMain(QWidget* Parent = nullptr);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void changeEvent(QEvent* Event) override;

 private:
  void CreateControls();
  /// The links' colour: the layout's blue where it reads on their background,
  /// the theme's link colour where that is dark.
  void ColourLinks();

  void FormCreate();
  void DateTimePicker1Change();
  void DateTimePicker2Change();
  void BtnCopy1Click();
  void BtnCopy2Click();
  void BtnCopy3Click();
  void BtnCopy42Click();
  void TxtHomeClick();

  void CopyField(const QLineEdit* Field);

  // The controls, in the order of the layout.
  QFrame* Panel2;
  QLabel* TxtHome;
  QLabel* ImgHome;
  QLabel* StaticText3;
  TDatePicker* DateTimePicker1;
  TTimePicker* DateTimePicker2;
  QLabel* StaticText1;
  QLabel* StaticText2;
  QLabel* StaticText5;
  QLabel* StaticText6;
  TNumeralEdit* TxtDate1;
  TNumeralEdit* TxtDate2;
  QFrame* Panel1;
  QLabel* StaticText4;
  TNumeralEdit* TxtTime2;
  TNumeralEdit* TxtTime1;
  QLabel* StaticText7;
  QLabel* StaticText8;
  QLabel* Image1;
  QPushButton* BtnCopy1;
  QPushButton* BtnCopy2;
  QPushButton* BtnCopy3;
  QPushButton* BtnCopy4;
  QLabel* StaticText10;
  QLabel* TxtRmb;
};
