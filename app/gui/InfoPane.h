#pragma once
#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

struct InfoFetchResult;
class QCheckBox;
class QLabel;
class QTextBrowser;
class QTimer;

// The setting that holds the information server ("host" or "host:port"), and
// what it is when unset: no server until one is configured, so an installation
// never asks a host nobody chose. An empty value means no fetch at all.
inline constexpr const char* kInfoServerSetting = "InfoServer";
inline constexpr const char* kDefaultInfoServer = "";
// The page on that server.
inline constexpr const char* kInfoPagePath = "/system/hverinfo.txt";

// The information pane of the main window: about a second after start-up it
// fetches the maker's information page once and shows it in the browser pane;
// a failed fetch hides the pane. The check box switches the feature off (the
// choice is kept in OnlineCheck_Haigo) and, when clicked, arms the timer again.
class TInfoPane : public QObject {
    Q_OBJECT
public:
    TInfoPane(QTextBrowser* browser, QLabel* label, QCheckBox* check, QObject* parent);
    ~TInfoPane() override;

    // Armed at creation; fires once per arming.
    QTimer* Timer1;
    // The fetch under way, if any (made by the fetch module, loaded at the
    // first fetch so that the start does not wait for it).
    QObject* NMHTTP1 = nullptr;

    void Timer1Timer();
    void CheckBox1Click();
    // The fetched page, shown from the body we already hold.
    void NMHTTP1Success(const QByteArray& body, const QString& contentType);
    void NMHTTP1Failure();

    // The server setting, or the default when it was never set.
    static QString InfoServer();
    // The page's address on that server; invalid unless the server is a
    // plain host with an optional port.
    static QUrl InfoPageUrl(const QString& server);
    // UTF-8 when the bytes are valid UTF-8 (or the server says so), else CP932.
    static QString DecodePage(const QByteArray& body, const QString& contentType);

signals:
    // The outcome of a fetch has been shown (tests wait for it).
    void FetchDone(bool ok);

private:
    static void HttpFinished(void* pane, const InfoFetchResult& result);

    QPointer<QTextBrowser> browser_;
    QPointer<QLabel> label_;
    QPointer<QCheckBox> check_;
};
