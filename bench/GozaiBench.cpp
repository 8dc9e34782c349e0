// Opening and saving a mixture: Load then Save of one ".Goz" file, beside
// the least the disk asks for the same bytes, measured in the same run: the
// file read raw and its bytes written raw to another file with fsync.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstring>
#include <vector>

#include "bench/PairedTiming.h"
#include "data/Gozai.h"
#include "platform/MessageDlg.h"

namespace {

// Reads the whole file and writes its bytes to `copy`, synced to the disk.
bool RawReadAndWrite(const QByteArray& file, const QByteArray& copy, std::vector<char>& buffer)
{
    const int in = ::open(file.constData(), O_RDONLY);
    if (in < 0)
        return false;
    const ssize_t n = ::read(in, buffer.data(), buffer.size());
    ::close(in);
    if (n <= 0)
        return false;
    const int out = ::open(copy.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out < 0)
        return false;
    const bool ok = ::write(out, buffer.data(), size_t(n)) == n && ::fsync(out) == 0;
    return ::close(out) == 0 && ok;
}

void BM_LoadAndSaveMixture(benchmark::State& state)
{
    QTemporaryDir root;
    QDir::setCurrent(root.path());
    TGozai gozai;
    std::memset(&gozai.Data, 0x41, sizeof gozai.Data);
    const QString name = QString::fromUtf8("密粒度アスコン１３");
    gozai.Data.MixtureName.Set(name);
    gozai.Save(name);
    const QByteArray file = QFile::encodeName(QDir(root.path()).absoluteFilePath(name + ".Goz"));
    const QByteArray copy = QFile::encodeName(QDir(root.path()).absoluteFilePath("raw-copy.bin"));
    std::vector<char> buffer(sizeof(GozaiRecord) * 2);
    bool ok = true;
    PairedTiming::Run(
        state,
        [&] {
            benchmark::DoNotOptimize(gozai.Load(name));
            benchmark::DoNotOptimize(gozai.Save(name));
        },
        [&] { ok = RawReadAndWrite(file, copy, buffer) && ok; });
    if (!ok)
        state.SkipWithError("the raw reference could not read or write");
}
BENCHMARK(BM_LoadAndSaveMixture)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    MessageScript::Enable();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
