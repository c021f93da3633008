#include "cli/batch.h"

#include "cli/context.h"
#include "cli/progress.h"

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <deque>
#include <mutex>
#include <thread>

namespace vantrel::cli {
namespace {

constexpr int kMaxJobs = 64;

struct Finished {
    std::size_t index;
    std::string error;
    MessageLog said;
};

// What the workers hand to the main thread, which alone prints.
class Mailbox {
  public:
    void Put(Finished finished)
    {
        const std::lock_guard lock(m_mutex);
        m_finished.push_back(std::move(finished));
    }
    std::deque<Finished> Take()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_finished, {});
    }

  private:
    std::mutex m_mutex;
    std::deque<Finished> m_finished;
};

std::string OneLine(std::string text)
{
    std::replace(text.begin(), text.end(), '\n', ' ');
    return text;
}

// Shows what one finished picture brought and keeps its failure, if any.
void Report(const Finished& f, const BatchItem& item, Progress& progress,
            std::vector<std::pair<std::size_t, std::string>>& failures)
{
    for (const std::string& text : f.said.Texts())
        progress.Say("vantrel-cli: " + item.input.toStdString() + ": " + OneLine(CoreText(text)),
                     false);
    if (!f.error.empty()) {
        failures.emplace_back(f.index, OneLine(f.error));
        progress.Say("vantrel-cli: " + failures.back().second, false);
        progress.Finished(item.input.toStdString() + ": failed");
    } else {
        progress.Finished(item.input.toStdString() + " -> " + item.output.toStdString());
    }
}

// Ends the process by `signal` as if the batch had not caught it, so the shell
// sees an interrupted command.
[[noreturn]] void EndBy(int signal, const sigset_t& mask)
{
    std::fflush(nullptr);
    ::signal(signal, SIG_DFL);
    pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    raise(signal);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    pthread_sigmask(SIG_UNBLOCK, &only, nullptr);
    std::_Exit(128 + signal);
}

} // namespace

void BatchOptions::Add(CLI::App* command)
{
    command
        ->add_option("-j,--jobs", jobs,
                     "Pictures read at once in a batch (default: one per processor core)")
        ->check(CLI::Range(1, kMaxJobs));
    command->add_flag("-q,--quiet", quiet, "No progress display in a batch");
}

special::SpecialReading& BookReadings::For(const std::filesystem::path& folder)
{
    if (!m_reading || folder != m_folder) {
        m_reading = std::make_unique<special::SpecialReading>();
        m_folder = folder;
        m_reading->SetBookFolder(folder);
    }
    return *m_reading;
}

void RunBatch(const std::vector<BatchItem>& items, const BatchOptions& options,
              const PictureWork& work, Context& context)
{
    // The stop signals wait for the main thread, which takes them in its loop;
    // the workers, started after this, inherit the mask.
    sigset_t stopSignals, previousMask;
    sigemptyset(&stopSignals);
    for (const int s : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&stopSignals, s);
    pthread_sigmask(SIG_BLOCK, &stopSignals, &previousMask);

    const int cores = std::max(1, QThread::idealThreadCount());
    const std::size_t jobs = std::min<std::size_t>(
        items.size(),
        std::size_t(std::clamp(options.jobs > 0 ? options.jobs : cores, 1, kMaxJobs)));
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::atomic<std::size_t> running{jobs};
    Mailbox mailbox;
    std::vector<std::thread> workers;
    for (std::size_t j = 0; j < jobs; ++j)
        workers.emplace_back([&] {
            BookReadings books;
            while (!stop.load()) {
                const std::size_t index = next.fetch_add(1);
                if (index >= items.size())
                    break;
                Finished finished{index, {}, {}};
                const QString folder = QFileInfo(items[index].output).path();
                try {
                    if (!QDir().mkpath(folder))
                        finished.error = folder.toStdString() + ": cannot create the folder";
                    else
                        finished.error = work(items[index], books, finished.said);
                } catch (const std::exception& e) {
                    // Most likely memory: the next picture may still fit.
                    finished.error = items[index].input.toStdString() + ": " + e.what();
                }
                mailbox.Put(std::move(finished));
            }
            --running;
        });

    Progress progress(items.size(), Progress::StyleFor(options.quiet));
    std::vector<std::pair<std::size_t, std::string>> failures;
    int caught = 0;
    const auto drain = [&] {
        for (const Finished& f : mailbox.Take())
            Report(f, items[f.index], progress, failures);
    };
    while (running.load() > 0) {
        // Wakes for a signal, else five times a second to show progress.
        const timespec wait{0, 200'000'000};
        const int signal = sigtimedwait(&stopSignals, nullptr, &wait);
        if (signal > 0) {
            // Outputs are renamed into place only when whole, but an encoder
            // stopped half-way would leave its temporary behind: the pictures
            // under way are finished first, however often the signal comes.
            const bool again = caught != 0;
            caught = signal;
            stop = true;
            progress.Say(again ? "vantrel-cli: still writing the pictures under way"
                               : "vantrel-cli: stopping when the pictures under way are written",
                         true);
        }
        drain();
        progress.Tick();
    }
    for (std::thread& worker : workers)
        worker.join();
    drain();
    progress.Close();

    const std::size_t done = progress.Done();
    if (!failures.empty()) {
        std::fprintf(stderr, "vantrel-cli: %zu of %zu pictures failed:\n", failures.size(), done);
        std::sort(failures.begin(), failures.end());
        for (const auto& failure : failures)
            std::fprintf(stderr, "  %s\n", failure.second.c_str());
        context.exitCode = kExitFailure;
    } else if (!options.quiet) {
        std::fprintf(stderr, "vantrel-cli: %zu pictures read in %s\n", done,
                     Progress::Duration(progress.Seconds()).c_str());
    }
    if (caught != 0) {
        std::fprintf(stderr,
                     "vantrel-cli: interrupted after %zu of %zu pictures; the outputs written are "
                     "whole, the rest were not started\n",
                     done, items.size());
        EndBy(caught, previousMask);
    }
    pthread_sigmask(SIG_SETMASK, &previousMask, nullptr);
}

} // namespace vantrel::cli
