#include "app/gui/InfoPane.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLibrary>
#include <QStringDecoder>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTimer>

#include "app/gui/InfoFetch.h"
#include "foundation/Conv.h"
#include "platform/Cp932.h"
#include "platform/Registry.h"

namespace {

// The page is a short notice; anything larger is not what we asked for.
constexpr qint64 kMaxPageBytes = 256 * 1024;
constexpr int kTransferTimeoutMs = 30000;

// The page comes from outside: it may show text and simple markup but never
// make the pane load anything else, neither from the network nor from disk.
class TInfoDocument : public QTextDocument {
public:
    using QTextDocument::QTextDocument;

protected:
    QVariant loadResource(int type, const QUrl&) override
    {
        // A blank pixel in place of a picture, rather than a broken-picture sign.
        if (type == QTextDocument::ImageResource) {
            QImage blank(1, 1, QImage::Format_ARGB32);
            blank.fill(Qt::transparent);
            return blank;
        }
        return {};
    }
};

// The fetch module's entry, loaded once: beside the program, or where the
// build put it (the tests run from folders of their own).
InfoFetchStart FetchModule()
{
    static const InfoFetchStart start = [] {
        const QStringList places = {QDir(QCoreApplication::applicationDirPath()).filePath(INFO_FETCH_MODULE_NAME),
                                    QStringLiteral(INFO_FETCH_MODULE)};
        for (const QString& place : places) {
            QLibrary module(place);
            if (module.load())
                if (auto start = reinterpret_cast<InfoFetchStart>(module.resolve(kInfoFetchStartSymbol)))
                    return start;
        }
        return InfoFetchStart(nullptr);
    }();
    return start;
}

}  // namespace

TInfoPane::TInfoPane(QTextBrowser* browser, QLabel* label, QCheckBox* check, QObject* parent)
    : QObject(parent), browser_(browser), label_(label), check_(check)
{
    setObjectName("InfoPane");
    if (browser_) {
        browser_->setDocument(new TInfoDocument(browser_));
        browser_->setOpenLinks(false);
        browser_->setOpenExternalLinks(false);
    }

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TInfoPane::Timer1Timer);
    Timer1->start();

    if (check_)
        connect(check_, &QCheckBox::clicked, this, &TInfoPane::CheckBox1Click);
}

TInfoPane::~TInfoPane()
{
    // A fetch cancelled as the pane goes must not reach a half-gone pane.
    delete NMHTTP1;
}

QString TInfoPane::InfoServer()
{
    const QString name = QString::fromLatin1(kInfoServerSetting);
    if (!Registry::Exists(Registry::kVelmontKey, name))
        return QString::fromLatin1(kDefaultInfoServer);
    return ReadRegString(name).trimmed();
}

QUrl TInfoPane::InfoPageUrl(const QString& server)
{
    // Only a host and a port: no user name, path, query or other scheme.
    for (QChar c : server)
        if (c == '/' || c == '?' || c == '#' || c == '@' || c == '\\' || c.isSpace())
            return {};
    QUrl url;
    url.setScheme("http");
    url.setAuthority(server, QUrl::StrictMode);
    url.setPath(QString::fromLatin1(kInfoPagePath));
    if (!url.isValid() || url.host().isEmpty())
        return {};
    return url;
}

void TInfoPane::Timer1Timer()
{
    Timer1->stop();
    try {
        if (ReadRegString("OnlineCheck_Haigo") == "off")
            return;
        const QString server = InfoServer();
        if (server.isEmpty())
            return;
        const QUrl url = InfoPageUrl(server);
        if (!url.isValid()) {
            // A server setting we cannot use counts as an unreachable server.
            NMHTTP1Failure();
            return;
        }
        const InfoFetchStart start = FetchModule();
        if (!start) {
            // Without its module the page cannot be had, as without a server.
            NMHTTP1Failure();
            return;
        }
        delete NMHTTP1;
        NMHTTP1 = start(this, url, kTransferTimeoutMs, kMaxPageBytes, &TInfoPane::HttpFinished, this);
        NMHTTP1->setObjectName("NMHTTP1");
    } catch (...) {
        // The pane is a courtesy: nothing here may disturb the start of the program.
    }
}

void TInfoPane::HttpFinished(void* pane, const InfoFetchResult& result)
{
    auto* self = static_cast<TInfoPane*>(pane);
    self->NMHTTP1->deleteLater();
    self->NMHTTP1 = nullptr;
    if (result.ok)
        self->NMHTTP1Success(result.body, result.contentType);
    else
        self->NMHTTP1Failure();
}

QString TInfoPane::DecodePage(const QByteArray& body, const QString& contentType)
{
    const QString type = contentType.toLower();
    const bool saysShiftJis = type.contains("shift_jis") || type.contains("shift-jis") || type.contains("sjis") ||
                              type.contains("windows-31j") || type.contains("cp932") || type.contains("ms932");
    if (!saysShiftJis) {
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(body);
        if (!utf8.hasError())
            return text;
    }
    return Cp932::Decode(body);
}

void TInfoPane::NMHTTP1Success(const QByteArray& body, const QString& contentType)
{
    if (browser_) {
        const QString text = DecodePage(body, contentType);
        const bool html = contentType.toLower().startsWith("text/html") ||
                          (text.trimmed().startsWith(QLatin1Char('<')) && Qt::mightBeRichText(text));
        if (html)
            browser_->setHtml(text);
        else
            browser_->setPlainText(text);
    }
    emit FetchDone(true);
}

void TInfoPane::NMHTTP1Failure()
{
    // Once hidden the pane stays hidden for the run, even if a later fetch works.
    if (label_)
        label_->clear();
    if (browser_)
        browser_->setVisible(false);
    emit FetchDone(false);
}

void TInfoPane::CheckBox1Click()
{
    try {
        WriteRegString("OnlineCheck_Haigo", check_ && check_->isChecked() ? "off" : "on");
    } catch (...) {
        // An unwritable settings store must not take the window down.
    }
    Timer1->start();
}
