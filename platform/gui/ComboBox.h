#pragma once
#include <QComboBox>
#include <QFont>
#include <QStringList>
#include <optional>

// The combo box of the registration windows: an editable box whose list is
// filled each time it drops down (DropDown fires first) and whose choice
// from the list is reported by Click (Enter in the text is not a choice, so
// it never reloads over what the user typed). The list opens only once the
// entries still open in its window have ended (platform/gui/OpenEdit.h). The
// typed text never becomes a list entry by itself, and MaxLength limits the
// text in CP932 bytes, the way the stored names are counted.
class TComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int MaxLength READ MaxLength WRITE SetMaxLength)
    Q_PROPERTY(bool Sorted READ Sorted WRITE SetSorted)

public:
    explicit TComboBox(QWidget* parent = nullptr);

    // 0: no limit.
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int bytes);
    bool Sorted() const { return sorted_; }
    void SetSorted(bool on) { sorted_ = on; }

    // Replaces the list (sorted when Sorted is on) and keeps the typed text.
    void SetItems(QStringList items);
    QString Text() const { return currentText(); }
    void SetText(const QString& text);

    void showPopup() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

signals:
    void DropDown();
    void Click();

private:
    // Scrolls the text to its first character.
    void ShowStart();
    // What SetItems last put into the list, while the list holds just that.
    struct Listed {
        QStringList given;
        bool sorted;
    };
    std::optional<Listed> listed_;
    // The width the list needs for its widest entry in the list's font, kept
    // until the entries or the font change.
    struct Widest {
        QFont font;
        int width;
    };
    std::optional<Widest> widest_;
    int WidestEntry();
    int maxLength_ = 0;
    bool sorted_ = true;
    bool typing_ = false;  // Enter pressed in the text: not a choice from the list
};

// A box shows a text by choosing it from its list (added when missing), as a
// box without typing can only show its entries.
void ShowInBox(QComboBox* box, const QString& text);
