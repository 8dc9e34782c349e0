/*
 * Tests the information pane of the summary-sheet window against a small HTTP server on the
 * loopback address. The pane waits on its Timer1, fetches a fixed page from the host named in a
 * registry setting, shows it in the text browser, hides the browser on failure and emits FetchDone
 * with the outcome. Each test writes the setting, builds a window with MakeWindow, shortens the
 * timer and waits for FetchDone or for the timer to lapse. The server counts connections and
 * request heads, which is how the tests show that nothing else was fetched. The last tests cover
 * how the page URL and the setting are read.
 */
#include <gtest/gtest.h>
#include <QCheckBox>
#include <QHostAddress>
#include <QImage>
#include <QLabel>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <memory>

#include "app/gui/FrmEditSokatuhyo.h"
#include "app/gui/InfoPane.h"
#include "foundation/Conv.h"
#include "platform/Cp932.h"
#include "platform/MessageDlg.h"
#include "platform/Registry.h"
#include "tests/support/TestEnv.h"
#include "tests/support/gui/Screenshot.h"

using namespace Qt::StringLiterals;

namespace {

// A one-page web server on the loopback address: it answers every request
// with the same status and body and remembers what was asked.
class TinyHttpServer : public QObject {
public:
    // Any status but 200 is sent with the reason " Not Found", so the 302 case arrives as "302 Not
    // Found".
    int status = 200;
    QByteArray contentType = "text/plain";
    QByteArray body;
    // Text up to, but not including, the blank line that ends the head.
    QList<QByteArray> requests;  // the head of each request

    // Port 0 lets the system pick a free port, which Authority then reports.
    bool Listen() { return server_.listen(QHostAddress::LocalHost, 0); }
    QString Authority() const { return QString("127.0.0.1:%1").arg(server_.serverPort()); }
    int Connections() const { return connections_; }

    TinyHttpServer()
    {
        // One newConnection signal can stand for several sockets, so all pending ones are taken.
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket* socket = server_.nextPendingConnection()) {
                ++connections_;
                // Each socket has its own buffer because the head can arrive over several
                // readyRead calls.
                auto buffer = std::make_shared<QByteArray>();
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
                connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer] {
                    buffer->append(socket->readAll());
                    const qsizetype end = buffer->indexOf("\r\n\r\n");
                    // The blank line has not come yet, so the handler waits for more bytes.
                    if (end < 0)
                        return;
                    requests.append(buffer->left(end));
                    // Each reply closes the connection, so every fetch needs a new connection, and
                    // Connections counts the fetches.
                    QByteArray reply = "HTTP/1.1 " + QByteArray::number(status) +
                                       (status == 200 ? " OK" : " Not Found") + "\r\nContent-Type: " + contentType +
                                       "\r\nContent-Length: " + QByteArray::number(body.size()) +
                                       "\r\nConnection: close\r\n\r\n" + body;
                    socket->write(reply);
                    // Pending bytes are written before the socket closes, and the disconnected
                    // connection above then deletes the socket.
                    socket->disconnectFromHost();
                });
            }
        });
    }

private:
    QTcpServer server_;
    int connections_ = 0;
};

// A loopback port on which nobody listens.
quint16 RefusingPort()
{
    // The port is taken and then released, so a connection to it is refused.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

}  // namespace

class InfoPaneTest : public TestEnv {
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        // Authority is only valid once the server listens.
        ASSERT_TRUE(server.Listen());
    }
    void TearDown() override
    {
        // The window goes first, so the pane and its timer end before the environment is torn
        // down.
        w.reset();
        TestEnv::TearDown();
    }
    // The main window against the given server; its timer is shortened so
    // the test need not sit through the real second.
    void MakeWindow(const QString& infoServer)
    {
        // The setting is written before the window is made, so the pane uses it when the timer
        // fires.
        WriteRegString(kInfoServerSetting, infoServer);
        w = std::make_unique<TfrmEditSokatuhyo>();
        pane = w->findChild<TInfoPane*>("InfoPane");
        ASSERT_NE(pane, nullptr);
        browser = w->findChild<QTextBrowser*>("WebBrowser1");
        label = w->findChild<QLabel*>("Label15");
        check = w->findChild<QCheckBox*>("CheckBox1");
        ASSERT_TRUE(browser && label && check);
        // The window starts a 1000 ms wait. Setting it to 5 ms makes the fetch start almost at
        // once.
        EXPECT_TRUE(pane->Timer1->isActive());
        EXPECT_EQ(pane->Timer1->interval(), 1000);
        pane->Timer1->setInterval(5);
    }
    // Runs the event loop until the pane has shown a fetch's outcome.
    bool WaitForFetch(bool* ok = nullptr)
    {
        // The spy exists before the loop runs, so a quick signal is not missed. Its first argument
        // is the success flag.
        QSignalSpy spy(pane, &TInfoPane::FetchDone);
        if (!spy.wait(10000))
            return false;
        if (ok)
            *ok = spy.at(0).at(0).toBool();
        return true;
    }
    // Lets the armed timer fire and gives a request time to arrive.
    void LetTimerFire()
    {
        // The timer is inactive once it has fired. The extra 200 ms lets any request reach the
        // server and be counted.
        QTRY_VERIFY_WITH_TIMEOUT(!pane->Timer1->isActive(), 5000);
        QTest::qWait(200);
    }

    TinyHttpServer server;
    std::unique_ptr<TfrmEditSokatuhyo> w;
    TInfoPane* pane = nullptr;
    QTextBrowser* browser = nullptr;
    QLabel* label = nullptr;
    QCheckBox* check = nullptr;
};

TEST_F(InfoPaneTest, ShowsTheFetchedPageInEveryEncoding)
{
    // Non-ASCII text that CP932 can also encode, so one notice serves every encoding.
    const QString notice = u"お知らせ：Ver.3.2 を公開しました。①～⑤ 50㎜"_s;
    struct Case {
        const char* what;
        QByteArray contentType;
        QByteArray body;
        QString shown;
    };
    // The labelled case's bytes could also be read as UTF-8, so only the charset label selects
    // CP932. The byte-order mark must not appear in the text.
    const QList<Case> cases = {
        {"utf-8 text", "text/plain", notice.toUtf8(), notice},
        {"utf-8 with byte-order mark", "text/plain", "\xEF\xBB\xBF" + notice.toUtf8(), notice},
        {"cp932 without charset", "text/plain", Cp932::Encode(notice).bytes, notice},
        {"cp932 that reads as utf-8 by chance, labelled", "text/plain; charset=Shift_JIS", Cp932::Encode(u"ﾃｽ"_s).bytes,
         u"ﾃｽ"_s},
        {"plain text that looks like markup", "text/plain", "a < b and <b> stays", "a < b and <b> stays"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.contentType = c.contentType;
        server.body = c.body;
        server.requests.clear();
        // A new window for each case gives exactly one fresh fetch. The requests were cleared, so
        // the size check counts only that fetch.
        MakeWindow(server.Authority());
        bool ok = false;
        ASSERT_TRUE(WaitForFetch(&ok));
        EXPECT_TRUE(ok);
        EXPECT_EQ(browser->toPlainText(), c.shown);
        EXPECT_FALSE(browser->isHidden());
        // A successful fetch does not rearm the timer.
        EXPECT_FALSE(pane->Timer1->isActive());
        ASSERT_EQ(server.requests.size(), 1);
        EXPECT_TRUE(server.requests[0].startsWith("GET /system/hverinfo.txt HTTP/1.1\r\n"));
        EXPECT_TRUE(server.requests[0].contains("Host: " + server.Authority().toLatin1()));
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        if (c.contentType == "text/plain" && c.body == Cp932::Encode(notice).bytes)
            SaveShot(w.get(), "infopane_text");
        // Released before the next case, so only one pane fetches at a time.
        w.reset();
    }
}

TEST_F(InfoPaneTest, HtmlPageLoadsNothingFurther)
{
    // One picture is on disk and one is on the server. Neither must be loaded: the server sees one
    // request, and the file picture is not a resource of the document.
    QImage picture(8, 8, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(DataFile("logo.png")));
    const QByteArray localPicture = QUrl::fromLocalFile(DataFile("logo.png")).toEncoded();
    server.contentType = "text/html; charset=utf-8";
    server.body = "<html><body><p><b>" + u"新着情報"_s.toUtf8() + "</b> " + u"配合設計プログラムの更新"_s.toUtf8() +
                  "</p><img src=\"http://" + server.Authority().toLatin1() + "/logo.png\"><img src=\"" + localPicture +
                  "\"></body></html>";
    MakeWindow(server.Authority());
    ASSERT_TRUE(WaitForFetch());
    EXPECT_TRUE(browser->toPlainText().contains(u"新着情報"_s));
    EXPECT_FALSE(browser->toPlainText().contains("<b>"));
    QTest::qWait(200);
    EXPECT_EQ(server.requests.size(), 1);
    EXPECT_EQ(server.Connections(), 1);
    const QVariant shown = browser->document()->resource(QTextDocument::ImageResource, QUrl(localPicture));
    EXPECT_NE(shown.value<QImage>().size(), picture.size());
    SaveShot(w.get(), "infopane_html");
}

TEST_F(InfoPaneTest, FailureHidesThePaneWithoutAMessage)
{
    struct Case {
        const char* what;
        // For status 0 the case's own server string is used, so the server's status does not
        // matter.
        int status;  // 0: nobody listens
        QString server;
    };
    const QList<Case> cases = {
        {"page not found", 404, ""},
        {"moved elsewhere", 302, ""},
        {"connection refused", 0, QString("127.0.0.1:%1").arg(RefusingPort())},
        {"unusable setting", 0, "127.0.0.1/evil?x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.status = c.status;
        server.body = "<html>Not Found</html>";
        MakeWindow(c.server.isEmpty() ? server.Authority() : c.server);
        // The label is set to "x" first, so an empty label proves that the failure cleared it.
        label->setText("x");
        // It starts true, so a false value can only come from the signal.
        bool ok = true;
        ASSERT_TRUE(WaitForFetch(&ok));
        EXPECT_FALSE(ok);
        EXPECT_TRUE(browser->isHidden());
        EXPECT_EQ(label->text(), QString());
        EXPECT_TRUE(browser->toPlainText().isEmpty());
        EXPECT_TRUE(MessageScript::ShownTexts().isEmpty());
        w.reset();
    }
}

TEST_F(InfoPaneTest, SwitchedOffMeansNoRequestUntilUnchecked)
{
    server.body = u"最新版のお知らせ"_s.toUtf8();
    // With "off" stored, the lapse of the timer sends nothing, and the browser stays visible and
    // empty.
    WriteRegString("OnlineCheck_Haigo", "off");
    MakeWindow(server.Authority());
    check->setChecked(true);  // as the first show leaves it
    LetTimerFire();
    EXPECT_EQ(server.Connections(), 0);
    EXPECT_FALSE(browser->isHidden());
    EXPECT_TRUE(browser->toPlainText().isEmpty());

    // Unchecking stores "on" and fetches again about a second later.
    check->click();
    EXPECT_EQ(ReadRegString("OnlineCheck_Haigo"), "on");
    EXPECT_TRUE(pane->Timer1->isActive());
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(browser->toPlainText(), u"最新版のお知らせ"_s);
    EXPECT_EQ(server.Connections(), 1);

    // Checking only stores "off".
    check->click();
    EXPECT_EQ(ReadRegString("OnlineCheck_Haigo"), "off");
    LetTimerFire();
    EXPECT_EQ(server.Connections(), 1);
}

TEST_F(InfoPaneTest, EmptyServerSettingMeansNoFetch)
{
    MakeWindow("");
    // Made before the timer fires, so any FetchDone would be counted.
    QSignalSpy spy(pane, &TInfoPane::FetchDone);
    LetTimerFire();
    EXPECT_EQ(spy.count(), 0);
    EXPECT_EQ(server.Connections(), 0);
    // An empty setting does not count as a failure, so the browser stays visible.
    EXPECT_FALSE(browser->isHidden());
}

TEST_F(InfoPaneTest, HiddenPaneStaysHiddenAfterALaterSuccess)
{
    server.status = 404;
    MakeWindow(server.Authority());
    ASSERT_TRUE(WaitForFetch());
    ASSERT_TRUE(browser->isHidden());
    server.status = 200;
    server.body = "back again";
    // The two clicks re-arm the fetch. The text is replaced, but a browser that was hidden once
    // stays hidden.
    check->click();  // checked: stores "off"
    check->click();  // unchecked: fetches again
    ASSERT_TRUE(WaitForFetch());
    EXPECT_EQ(browser->toPlainText(), "back again");
    EXPECT_TRUE(browser->isHidden());
}

TEST(InfoPageUrl, OnlyAPlainHostAndPort)
{
    struct Case {
        const char* server;
        const char* url;  // empty: refused
    };
    // Only a host with an optional numeric port is accepted, including a bracketed IPv6 address.
    // User info, a path, a scheme, a named port and spaces are refused.
    const Case cases[] = {
        {"127.0.0.1:8080", "http://127.0.0.1:8080/system/hverinfo.txt"},
        {"info.example.org", "http://info.example.org/system/hverinfo.txt"},
        {"[::1]:81", "http://[::1]:81/system/hverinfo.txt"},
        {"user@host", ""},
        {"host/other", ""},
        {"http://host", ""},
        {"host:port", ""},
        {"two words", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.server);
        const QUrl url = TInfoPane::InfoPageUrl(QString::fromUtf8(c.server));
        // An empty expected URL means the setting is refused: the result must be invalid or empty.
        if (*c.url)
            EXPECT_EQ(url.toString(), QString::fromUtf8(c.url));
        else
            EXPECT_FALSE(url.isValid() && !url.isEmpty());
    }
}

class InfoServerSettingTest : public TestEnv {};

TEST_F(InfoServerSettingTest, MissingSettingGivesTheNeutralDefault)
{
    // The default applies only when the setting is missing. Stored values are trimmed, and an
    // empty value stays empty, which gives the no-fetch case above.
    Registry::Remove(Registry::kVelmontKey, kInfoServerSetting);
    EXPECT_EQ(TInfoPane::InfoServer(), QString::fromLatin1(kDefaultInfoServer));
    WriteRegString(kInfoServerSetting, " 127.0.0.1:9 ");
    EXPECT_EQ(TInfoPane::InfoServer(), "127.0.0.1:9");
    WriteRegString(kInfoServerSetting, "");
    EXPECT_EQ(TInfoPane::InfoServer(), QString());
}
