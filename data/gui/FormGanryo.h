#pragma once
#include <memory>

#include "data/Ganryo.h"
#include "data/gui/SieveValueForm.h"
#include "platform/gui/GlobalWindow.h"

namespace Ui {
class FormGanryo;
}

// "顔料の登録": the registration window of the pigments. It owns the working
// instance `Ganryo`.
class TFormGanryo : public TSieveValueForm {
    Q_OBJECT

public:
    explicit TFormGanryo(QWidget* parent = nullptr);
    ~TFormGanryo() override;

private:
    std::unique_ptr<Ui::FormGanryo> ui;
    WorkingObject<TGanryo> ganryo_;
};

extern GlobalWindow<TFormGanryo> FormGanryo;
