#pragma once
// The main window's widgets: the window with its first page, and the other
// pages, each a form of its own so that a start can build them after the
// window's first paint. Every widget keeps its one name across the forms.
#include "ui_FrmEditSokatuhyo.h"
#include "ui_FrmEditSokatuhyoPage2.h"
#include "ui_FrmEditSokatuhyoPage3.h"
#include "ui_FrmEditSokatuhyoPage4.h"
#include "ui_FrmEditSokatuhyoPage5.h"

struct TfrmEditSokatuhyoUi : Ui::TfrmEditSokatuhyo,
                             Ui::TfrmEditSokatuhyoPage2,
                             Ui::TfrmEditSokatuhyoPage3,
                             Ui::TfrmEditSokatuhyoPage4,
                             Ui::TfrmEditSokatuhyoPage5 {};
