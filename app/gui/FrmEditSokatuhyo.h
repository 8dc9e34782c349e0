#pragma once
#include <QList>
#include <QMainWindow>
#include <QMap>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "data/Gozai.h"
#include "data/SummaryTables.h"

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class TMaterial;
class TMaterialForm;
class TSheetGrid;

struct TfrmEditSokatuhyoUi;

// The main window: the summary sheet ("総括表") of the one mixture being
// edited. Its creation creates the live mixture record and settles the data
// folder. The record and the screen are two copies of the mixture: ShowMixture
// copies the record into the controls, StoreScreen copies them back after the
// header check; the material and clear buttons write the record at once.
class TfrmEditSokatuhyo : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmEditSokatuhyo(QWidget* parent = nullptr);
    ~TfrmEditSokatuhyo() override;

    // The grid StringGrid<n> (1 to 16).
    TSheetGrid* Grid(int n) const;

    // Builds the pages behind the first one, once. A start shows the window
    // with its first page and builds them after its first paint; a page
    // chosen before that is built when chosen. Otherwise the window is built
    // whole as it is created.
    void BuildPages();

    // ---- whole window ----
    void ShowMixture();
    // Header check first; false (nothing stored) when it fails.
    bool StoreScreen();
    // The record the screen would store, as bytes: the record with every
    // text of the screen stored into it, no check made; the record itself
    // stays as it is.
    QByteArray ScreenImage();
    // The mixture on screen differs from what was last opened, saved or
    // begun as a new one.
    bool IsModified();
    // Before the mixture on screen is closed or replaced: when it changed,
    // asks whether to save it first (はい / いいえ / キャンセル). False when
    // the command is to stop: cancelled, or the save did not happen.
    bool QuerySaveChanges();
    // Save: the checks, the store, the file and the export; true when the
    // file was written.
    bool SaveMixture();
    bool ValidateMixtureHeader();
    // The fixed headings of the sixteen grids.
    void InitGridHeaders();
    // The sieve columns of the aggregate, grading, hot-bin and extraction
    // grids from the mixture's grading standard, and the aggregates' passings.
    void LayoutSieveColumns();

    // ---- areas ----
    void ShowMixStandard();
    void ShowAsphalt();
    void ShowModifier();
    void ShowRecyclingAdditive();
    void ShowAdditiveMaterial();
    void ShowStonePowders();
    void ShowPigment();
    void ShowAggregates();
    void ShowRecycledAggregates();
    void ShowSummaryTables();
    void StoreAsphalt();
    void StoreModifier();
    void StoreRecyclingAdditive();
    void StoreStonePowders();
    void StorePigment();
    void StoreSummaryTables();
    // Material headings of the mix-proportion grid and, with more than two
    // material columns, of the site mix table.
    void BuildMixGridHeaders();
    int CountSiteTableColumns() const;
    void PageControl1Change();
    // The results on the sheet made from a step that no longer follows what
    // it was made from, or from a step after it, as the print asks about
    // them: their row headings in red, and a note beside the tables saying
    // what they come from.
    void MarkStaleTables();

    // ---- materials ----
    // The material buttons: the registration window as a picker, then its
    // chosen header and test record copied byte for byte into the slot.
    void Button1Click();
    void PickMaterial(int kind);
    void ClearMaterial(int kind);
    void Button14Click();
    // The modified binder: its property set is chosen by name in Edit16.
    void Button26Click();
    void Edit16Change();
    void Button27Click();

    // ---- grid commands on the window's own clipboard ----
    void GridCut(TSheetGrid* grid);
    void GridCopy(TSheetGrid* grid);
    void GridPaste(TSheetGrid* grid);
    // The pop-up menu of a grid (StringGrid1 and StringGrid16 share one).
    QMenu* GridMenu(TSheetGrid* grid) const;

    // ---- file commands, boxes and the first show (FrmEditSokatuhyoFile.cpp) ----
    void FormShow();
    void FormActivate();
    void ResetScreen();
    void OpenMixture(const QString& name);
    void SetCaption();
    void SetCaption(const QString& plantName);
    void N15Click();
    void Open2Click();
    void ComboBox1DropDown();
    void ComboBox1Click();
    void BitBtn1Click();
    void C1Click();
    void Open1Click();
    void N17Click();
    void Delete1Click();
    void BitBtn2Click();
    void Close1Click();
    void N1Click();
    void ComboBox2DropDown();
    void ComboBox2Click();
    void ComboBox2Change();
    void N14Click();
    void Button9Click();
    void ComboBox3DropDown();
    void ComboBox3Click();
    void N2Click();
    void Button25Click();
    void ComboBox4DropDown();
    void ComboBox4Click();
    void BitBtn3Click();
    void N22Click();
    void About1Click();
    void CheckBox2Click();

    // ---- data-entry sequence (FrmEditSokatuhyoSequence.cpp) ----
    void Label21Click();  // "データ入力": from step 1
    void Label22Click();  // "合成粒度": from step 2
    void Label24Click();  // "マーシャル試験性状値": from step 8
    void Label23Click();  // "ホットビン粒度": from step 12
    void Label25Click();  // "現場配合表": from step 13
    void Label12Click();  // "抽出粒度": from step 14
    // The steps from `first` on, with the step windows already created.
    void RunDataEntrySequence(int first);

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void FormCreate();
    // StoreScreen without the header check.
    void StoreScreenFields();
    // What is on screen now counts as opened or saved.
    void MarkUnchanged();
    // ShowMixture with the material headings of the result tables.
    void ShowMixtureWithHeadings();
    // The record as it stands on the sheet, name and caption included.
    void ShowRecord();
    // The question of QuerySaveChanges about the mixture `name`: true for
    // いいえ, or for はい when `save` succeeded.
    bool AskToSave(const QString& name, const std::function<bool()>& save);
    // QuerySaveChanges while the selection window works on the record,
    // which then holds the sheet.
    bool QuerySaveSelection();
    void SetUpGrids();
    // Every box and cell of the sheet that is stored takes only what its
    // record field holds.
    void SetUpLimits();
    void SetUpGridEvents();
    void SetUpMenus();
    void SetUpFileCommands();
    void SetUpSequenceCommands();
    void StartDataEntry(int first);
    void AfterStepNext(int step);
    // The laboratory mix left with "＜前へ" or "閉じる": the sheet's row
    // "全配合" follows the mix the record keeps when it changed from `before`.
    void AfterLabMixLeft(const GozaiRecord& before);
    GozaiRecord& Rec() const { return Gozai->Data; }
    // Sieve cells of one aggregate row from a slot's passing texts.
    void ShowSieveCells(TSheetGrid* grid, int row, const ShortString<8> (&passing)[kSieveCount]);
    void ShowAggregateRow(TSheetGrid* grid, int row, const MaterialMaster<AggregateStandards>& master,
                          const QStringList& values, const ShortString<8> (&passing)[kSieveCount]);
    IsikoMaster& StonePowderStandard() const;
    void ShowNewAggregateRow(int slot);
    void ShowRecycledRow(int slot);
    int RadioGroup1ItemIndex() const;
    void SetRadioGroup1ItemIndex(int index);
    QStringList MemoLines() const;
    SummaryGrids ReadSummaryGrids() const;
    // Fitted to its columns, each wide enough for its texts, within the
    // results page where they can.
    void FitOnPage(TSheetGrid* grid);
    // The sieve columns of the grading, hot-bin and extraction grids, one
    // width for all, and their rows' titles, wide enough for their texts.
    void FitSieveColumns();
    // The Marshall properties' grid, wide enough for its texts.
    void FitMarshallColumns();
    // The number n of StringGrid<n>.
    int GridNumber(const TSheetGrid* grid) const;
    // What stands beside a grid that grew and the pages' scrolling follow
    // the grids' widths.
    void FollowGridWidths();
    // The window as wide and high as its pages need, within the screen.
    void FitWindowToPages();
    // Moves the header's fields into a scroll area that takes the header's
    // width left of its buttons (保存, 印刷, データ入力).
    void HoldHeaderInScrollArea();
    // The header in a window `width` wide: its buttons at the right edge
    // where the fields leave them no room, the fields scrolling sideways
    // beside them. Returns how much higher than laid out that makes it.
    int FitHeaderTo(int width);
    // The header's fields within `width`: where a line of them reaches past
    // it, its wide boxes give up room (down to what their texts need), the
    // fields right of them closing up, so that none lies under the buttons.
    // From the fields as laid out each time.
    void SqueezeHeader(int width);
    // The controls of each page, in the page's scroll area.
    QList<QWidget*> pageContents_;
    // The window's and the pages' size as laid out.
    QSize laidOutSize_;
    QSize laidOutPages_;
    // The header's fields, its buttons and where those are laid out, and
    // the header's and the pages' top as laid out.
    QScrollArea* headerArea_ = nullptr;
    QList<QPair<QWidget*, int>> headerButtons_;
    QList<QPair<QWidget*, QRect>> headerFields_;
    int laidOutHeaderHeight_ = 0;
    int laidOutPagesTop_ = 0;
    // The recycling additive's area and where it is laid out.
    QList<QPair<QWidget*, int>> besideModifier_;
    // The registered plant of that name becomes the mixture's; false when it
    // cannot be loaded.
    bool TakePlant(const QString& name);
    // Says so when the mixture's plant, or its batch, is no longer the one
    // it had before a command.
    void TellPlantChanged(const PlantRecord& before);
    // Grids whose columns or rows follow the mixture back to their first
    // layout.
    void ResetMixGrids();
    int pageRight_ = 0;
    // The note beside the results when some no longer follow; made when
    // first needed.
    QLabel* staleNote_ = nullptr;
    // ScreenImage when the mixture was last opened, saved or begun.
    QByteArray unchanged_;
    // The mixture box's text before its list was opened: a choice from the
    // list replaces the mixture only once the user has answered for it.
    std::optional<QString> nameBeforeList_;
    // The selection window opened, cleared or saved a mixture, which was
    // then so.
    QByteArray replacedImage_;

    std::unique_ptr<TfrmEditSokatuhyoUi> ui;
    bool pagesBuilt_ = false;
    // The first show and every activation read the same master files, and
    // the closing of a message activates the window again: a file that
    // cannot be read is told once, by the first of them that meets it.
    bool TellFaultOnce(const std::function<void()>& load);
    QStringList toldFaults_;
    // FormShow has begun.
    bool firstShown_ = false;
    // The grid commands' text; the system clipboard is never used.
    QString clipboard_;
    // The grid whose pop-up menu is open.
    TSheetGrid* popupGrid_ = nullptr;
    // StringGrid<n> at [n], looked up once: the window asks for its grids by
    // number hundreds of times, and a search walks every child each time.
    std::array<TSheetGrid*, 17> grids_{};
    // The grids whose shape and headings are set (the first page's first).
    std::array<bool, 17> gridsSetUp_{};
    bool settingUp_ = false;
    void FindGrids();
    // The grid whose shape and headings are to be set: while the window is
    // set up, only one that is built and not set up yet; null for none.
    TSheetGrid* Heading(int n) const;
    void SetUpNewGrids();
    QMap<TSheetGrid*, QMenu*> gridMenus_;

    // One kind of material slot of the record and the controls that pick and
    // clear it. While a kind's registration window does not exist its button
    // does nothing; its clear button still works.
    struct MaterialKindEntry {
        QPushButton* button;
        QPushButton* clear;
        // The registration window, made ready for this kind.
        std::function<TMaterialForm*()> window;
        std::function<TMaterial*()> material;
        // The working instance's test record and header into a slot of the
        // record; empty (or without a working instance) the slot is zeroed.
        std::function<void(GozaiRecord&, int slot, bool empty)> place;
        // Kinds with several slots pick by the current row of their grid:
        // slot = row + rowToSlot for rows firstRow to lastRow.
        int grid = 0;
        int rowToSlot = 0;
        int firstRow = 0, lastRow = 0;
    };
    struct EditArea;
    EditArea Area(int kind) const;
    void ShowArea(const EditArea& area);
    // Fits columns 0 to `columns` to their texts, within the grid's width
    // where they can, and the grid to them where they cannot.
    void FitColumnsWithin(TSheetGrid* grid, int columns);
    // The grids of the materials' page sized so their names and headings
    // show whole.
    void FitMaterialColumns();
    void StoreArea(const EditArea& area);
    void SetUpMaterialKinds();
    void ShowKind(int kind, int slot);
    // Edit16 shows the name; the grid follows even when the name stays.
    void SetModifiedPropertySet(const QString& name);
    QList<MaterialKindEntry> kinds_;
};

extern TfrmEditSokatuhyo* frmEditSokatuhyo;
