/*
 * Serves typed settings from a JSON file, with a cache and a shipped document behind it. The calls
 * form a chain: InitializeServices, then SignInAnonymously, then FetchConfigs, each needing the
 * posted result of the one before. A fetch picks the source, merges the shipped values, stores the
 * result in the shared ServiceState and raises the event; the getters read that stored result.
 * Before the first fetch they return the caller's defaults.
 */
#include "sdk/remoteconfig/RemoteConfigService.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/persist/AtomicFile.h"
#include "sdk/MainLoopQueue.h"

namespace sdk::remoteconfig {
// The SDKs are written against the engine's objects, events and textures.
using namespace ::platform;
namespace {
struct ServiceState {
    std::string source;
    std::string shipped;
    nlohmann::json settings = nlohmann::json::object();
    std::string assignmentId;
    bool initialised = false;
    bool signedIn = false;
    bool failInit = false, failSignIn = false, failFetch = false;
    Event<const ConfigResponse&> fetched;
    unsigned epoch = 0;
};
ServiceState& S() {
    static ServiceState s;
    return s;
}

std::string DataPath(const char* name) {
    std::string dir = Engine::HasInstance() ? Engine::Get().dataDir() : std::string();
    return (std::filesystem::path(dir.empty() ? "." : dir) / name).string();
}

// Queues work for the main loop and drops it if Reset has run in between, so a late answer cannot
// write into the fresh state.
void Post(std::function<void()> fn) {
    const unsigned epoch = S().epoch;
    sdk::MainLoopQueue::Post([epoch, fn = std::move(fn)] {
        if (S().epoch == epoch) fn();
    });
}

// Reads a configuration document; on failure says why.
bool ReadDocument(const std::string& path, nlohmann::json& settings, std::string& assignment,
                  std::string& why) {
    std::string text;
    bool missing = false;
    if (!platform::persist::ReadWholeFile(path, text, why, &missing)) {
        // This exact word is what FetchConfigs compares against to tell an absent file from a bad
        // one.
        if (missing) why = "missing";
        return false;
    }
    return RemoteConfigService::ParseDocument(text, settings, assignment, why);
}

// The cache uses the wrapped form that ParseDocument accepts, so ReadDocument can load it again. A
// failed write costs a warning and the fetch still succeeds.
void WriteCache(const nlohmann::json& settings, const std::string& assignment) {
    const std::string path = DataPath(RemoteConfigService::kCacheFileName);
    std::string error;
    if (!platform::persist::WriteFileAtomic(
            path, nlohmann::json{{"assignmentId", assignment}, {"settings", settings}}.dump(), error))
        platform::Log::Warning("Remote config: the cache was not written: " + error);
}

// The pointer leads into the stored settings and is valid until the next fetch or Reset replaces
// them.
const nlohmann::json* Value(const std::string& key) {
    auto it = S().settings.find(key);
    return it == S().settings.end() ? nullptr : &*it;
}

// The answer the service ships with sits under whatever the data folder's file or cache says: a key they
// set wins, a key they leave out keeps the shipped value.
nlohmann::json WithShippedBase(const nlohmann::json& answer) {
    if (S().shipped.empty()) return answer;
    nlohmann::json base;
    std::string assignment, why;
    if (!ReadDocument(S().shipped, base, assignment, why)) {
        Log::Error(Str("Shipped remote config ", S().shipped, " ignored: ", why));
        return answer;
    }
    // The merge covers top-level keys: shipped {a:1, b:2} under the answer {b:3} gives {a:1, b:3}.
    // A nested object in the answer replaces the shipped one whole.
    base.update(answer);
    return base;
}

void WrongType(const std::string& key, const char* wanted) {
    Log::Error(Str("Remote config: \"", key, "\" is not a ", wanted, "; using its default"));
}
}  // namespace

bool RemoteConfigService::ParseDocument(const std::string& text, nlohmann::json& settings,
                                        std::string& assignment, std::string& why) {
    // With exceptions turned off, bad text gives a discarded value to test for. The output
    // settings and assignment are written once all checks have passed, so a failure leaves them as
    // they were.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        why = "not valid JSON";
        return false;
    }
    if (!j.is_object()) {
        why = "not a JSON object";
        return false;
    }
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) {
            why = "\"settings\" is not an object";
            return false;
        }
        settings = j["settings"];
        auto a = j.find("assignmentId");
        assignment = a != j.end() && a->is_string() ? a->get<std::string>() : std::string();
    } else {
        // Without a "settings" key the whole object counts as settings, including an
        // "assignmentId" key if there is one, and the assignment stays empty.
        settings = j;
        assignment.clear();
    }
    return true;
}

void RemoteConfigService::SetSourceFile(const std::string& path) {
    S().source = path;
}

void RemoteConfigService::SetShippedFile(const std::string& path) {
    S().shipped = path;
}

void RemoteConfigService::InitializeServices(std::function<void(bool)> done) {
    // The outcome is fixed at the call, while the state changes when the posted task runs.
    const bool ok = !S().failInit;
    Post([ok, done] {
        S().initialised = ok;
        if (done) done(ok);
    });
}

bool RemoteConfigService::IsSignedIn() {
    return S().signedIn;
}

void RemoteConfigService::SignInAnonymously(std::function<void(bool)> done) {
    // Reads initialised at the call, so signing in before the InitializeServices callback has
    // arrived fails.
    const bool ok = S().initialised && !S().failSignIn;
    Post([ok, done] {
        S().signedIn = ok;
        if (done) done(ok);
    });
}

Event<const ConfigResponse&>& RemoteConfigService::FetchCompleted() {
    return S().fetched;
}

void RemoteConfigService::FetchConfigs(const nlohmann::json&, const nlohmann::json&) {
    // Nothing is posted here, so FetchCompleted is not raised and a waiting caller needs its own
    // time limit.
    if (S().failFetch || !S().signedIn) return;  // the request never answers
    Post([] {
        ServiceState& s = S();
        const std::string source = s.source.empty() ? DataPath(kFileName) : s.source;
        nlohmann::json settings;
        std::string assignment, why;
        ConfigResponse response;
        if (ReadDocument(source, settings, assignment, why)) {
            response.requestOrigin = ConfigOrigin::Remote;
            // Cached before the shipped values are merged in, so a later change to the shipped
            // file still reaches players served from the cache.
            WriteCache(settings, assignment);
        } else {
            if (why != "missing") Log::Error(Str("Remote config file ignored: ", why));
            std::string cacheWhy;
            // The cache stands in for an absent file alone. A file that is present but unreadable
            // or malformed is logged and leads to the Default origin, even if a good cache exists.
            if (why == "missing" && ReadDocument(DataPath(kCacheFileName), settings, assignment, cacheWhy)) {
                response.requestOrigin = ConfigOrigin::Cached;
            } else {
                if (why == "missing") Log::Info("Remote config file missing; defaults apply");
                // A default json value is null, which update() in WithShippedBase would reject, so
                // an empty object is needed here. Shipped values still apply under this origin.
                settings = nlohmann::json::object();
                assignment.clear();
                response.requestOrigin = ConfigOrigin::Default;
            }
        }
        // Settings and assignment are stored before the event is raised, so handlers can read the
        // new values at once.
        s.settings = WithShippedBase(settings);
        s.assignmentId = assignment;
        s.fetched.Invoke(response);
    });
}

bool RemoteConfigService::GetBool(const std::string& key, bool def) {
    const nlohmann::json* v = Value(key);
    if (!v) return def;
    // The comma expression logs the mismatch and then returns the default.
    if (!v->is_boolean()) return WrongType(key, "bool"), def;
    return v->get<bool>();
}

float RemoteConfigService::GetFloat(const std::string& key, float def) {
    const nlohmann::json* v = Value(key);
    if (!v) return def;
    // Integers count as numbers too: a stored 3 reads as 3.0.
    if (!v->is_number()) return WrongType(key, "number"), def;
    return v->get<float>();
}

std::string RemoteConfigService::GetString(const std::string& key, const std::string& def) {
    const nlohmann::json* v = Value(key);
    if (!v) return def;
    if (!v->is_string()) return WrongType(key, "string"), def;
    return v->get<std::string>();
}

// True for a value of any type, even null, so a typed getter may still return its default for a
// key found here.
bool RemoteConfigService::HasKey(const std::string& key) {
    return Value(key) != nullptr;
}
std::string RemoteConfigService::assignmentId() {
    return S().assignmentId;
}

// The flags hold until the next call or Reset. The first two make their callbacks receive false;
// the third leaves a fetch without an answer.
void RemoteConfigService::SetFailure(bool initialise, bool signIn, bool fetch) {
    S().failInit = initialise;
    S().failSignIn = signIn;
    S().failFetch = fetch;
}

void RemoteConfigService::Reset() {
    // Carried over the wipe and raised by one, so that tasks queued earlier no longer match in
    // Post.
    const unsigned epoch = S().epoch + 1;
    S() = ServiceState{};
    S().epoch = epoch;
}

}  // namespace sdk::remoteconfig
