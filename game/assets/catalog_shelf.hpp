#pragma once
// One asset catalogue per data folder for the whole process (painted pixels and synthesised
// samples are plain data that any engine may use; a folder's disk cache is its own), and at most
// one background job per catalogue. A catalogue is meant for one thread at a time, so the job owns
// it while it runs: taking the catalogue asks the job to stop at its next check (between two
// pictures or tracks) and waits for it, so the engine's thread never waits for more than the piece
// in hand, and what the job did not get to is made on first use as usual.
//
// The shelf itself is used from the engine's thread only. Whoever starts a job should take the
// catalogue again before the process ends: a job still running while statics are torn down at
// exit could use them after they are gone.
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "engine/core/threads.hpp"

namespace game::scenes {

template <class Catalog>
class CatalogShelf {
public:
    // A background job: it should return soon after `stop` turns true.
    using Job = std::function<void(Catalog& catalog, const std::atomic<bool>& stop)>;

    // An empty folder name is a catalogue without a disk cache.
    Catalog& Take(const std::string& folder) {
        Entry& entry = entries_[folder];
        Settle(entry);
        if (!entry.catalog)
            entry.catalog = std::make_unique<Catalog>(folder.empty() ? std::nullopt : std::optional<std::string>(folder));
        return *entry.catalog;
    }

    // Starts `job` on the folder's catalogue on a thread of its own. False (and nothing done)
    // while an earlier job still runs or when no thread can be started.
    bool RunInBackground(const std::string& folder, Job job) {
        if (Busy(folder) || !eng::CanStartThreads()) return false;
        Catalog& catalog = Take(folder);
        Entry& entry = entries_[folder];
        auto stop = std::make_shared<std::atomic<bool>>(false);
        try {
            entry.busy = std::async(std::launch::async, [&catalog, stop, job = std::move(job)] { job(catalog, *stop); });
        } catch (const std::system_error&) {
            return false;  // no threads here: what the job would have made is made on first use
        }
        entry.stop = std::move(stop);
        return true;
    }

    // Whether a job on the folder's catalogue is still running (without stopping it).
    bool Busy(const std::string& folder) const {
        auto it = entries_.find(folder);
        return it != entries_.end() && it->second.busy.valid() &&
               it->second.busy.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
    }

private:
    struct Entry {
        std::unique_ptr<Catalog> catalog;
        std::shared_ptr<std::atomic<bool>> stop;  // of the job below
        std::future<void> busy;  // declared last, so at exit it is waited for before the catalogue goes
    };

    static void Settle(Entry& entry) {
        if (!entry.busy.valid()) return;
        if (entry.stop) entry.stop->store(true);
        try {
            entry.busy.get();
        } catch (...) {
            // A failed warm-up only leaves more to make on first use: the catalogues keep
            // whatever they hold whole, storing what a prewarm made only at its end.
        }
        entry.stop.reset();
    }

    std::map<std::string, Entry> entries_;
};

}  // namespace game::scenes
