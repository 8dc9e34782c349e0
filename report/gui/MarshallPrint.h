#pragma once
#include <functional>

class QWidget;
class TFormPrint;
class TFormPrintSet;
class TPageRecorder;

// The printouts of the Marshall test and chart windows: the print-settings
// dialog shown until it is closed, each "プレビュー" or "印刷" a document
// "マーシャル試験一覧表" in portrait on the chosen printer. Each pass calls
// `store` (the window into the record), sets the page origin from the
// dialog's offsets, draws the page frame and calls `draw` with the print
// window, whose report drawers and font draw the pages.
using MarshallStore = std::function<void()>;
using MarshallDraw = std::function<void(TFormPrint& report, TPageRecorder& prev)>;
void PrintMarshallSheets(QWidget* parent, const MarshallStore& store, const MarshallDraw& draw);

// One pass of that loop for the dialog as it is set: preview (print false)
// or print every page.
void PrintMarshallSheetsOnce(QWidget* parent, const TFormPrintSet& printSet, bool print, const MarshallStore& store,
                             const MarshallDraw& draw);
