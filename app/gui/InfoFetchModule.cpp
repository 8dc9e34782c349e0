// The module that fetches the information page (see InfoFetch.h).
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include "app/gui/InfoFetch.h"

namespace {

// One GET from start to callback: the network manager and reply live under this object, so
// deleting it drops both, and done_ fires at most once, from Finished.
class Fetch : public QObject {
public:
    Fetch(QObject* parent, const QUrl& url, int timeoutMs, qint64 maxBytes, InfoFetchDone done, void* context)
        : QObject(parent), done_(done), context_(context)
    {
        auto* manager = new QNetworkAccessManager(this);
        manager->setProxy(QNetworkProxy::NoProxy);
        QNetworkRequest request(url);
        // Manual redirects leave a 3xx answer as the final reply; its status then fails the 2xx
        // test in Finished.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        request.setTransferTimeout(timeoutMs);
        reply_ = manager->get(request);
        connect(reply_, &QNetworkReply::downloadProgress, this, [this, maxBytes](qint64 received, qint64 total) {
            // total is -1 when the server gives no length, so then only bytes received can trip
            // the cap; the abort ends the reply with an error, so Finished reports not ok.
            if (received > maxBytes || total > maxBytes)
                reply_->abort();
        });
        connect(reply_, &QNetworkReply::finished, this, &Fetch::Finished);
    }

    ~Fetch() override
    {
        // Replies aborted while the manager goes must not call back.
        if (reply_)
            disconnect(reply_, nullptr, this, nullptr);
    }

private:
    void Finished()
    {
        InfoFetchResult result;
        // A reply with no HTTP status, as after a connection failure, reads as 0 and so counts as
        // failed.
        const int status = reply_->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        result.ok = reply_->error() == QNetworkReply::NoError && status >= 200 && status <= 299;
        if (result.ok) {
            result.body = reply_->readAll();
            result.contentType = reply_->header(QNetworkRequest::ContentTypeHeader).toString();
        }
        disconnect(reply_, nullptr, this, nullptr);
        reply_->deleteLater();
        // Called last: the callback may schedule this object's deletion, and nothing here touches
        // members after it.
        done_(context_, result);
    }

    InfoFetchDone done_;
    void* context_;
    QPointer<QNetworkReply> reply_;
};

}  // namespace

extern "C" Q_DECL_EXPORT QObject* MixdesignInfoFetchStart(QObject* parent, const QUrl& url, int timeoutMs,
                                                          qint64 maxBytes, InfoFetchDone done, void* context)
{
    return new Fetch(parent, url, timeoutMs, maxBytes, done, context);
}
