#pragma once
#include <QDialog>
#include <memory>

class TMGraph;

namespace Ui {
class TFormMrsZoomGraph;
}

// One Marshall chart enlarged: its points can be moved with more care, and
// "OK" gives the points and markers back to the chart it came from.
class TFormMrsZoomGraph : public QDialog {
    Q_OBJECT
public:
    explicit TFormMrsZoomGraph(QWidget* owner = nullptr);
    ~TFormMrsZoomGraph() override;

    TMGraph* MGraph1;
    // Which main chart is shown (0 to 5; 10 when none).
    int ChartIndex = 10;
    void SetTitle(const QString& title);

private:
    std::unique_ptr<Ui::TFormMrsZoomGraph> ui;
};
