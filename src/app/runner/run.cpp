#include "app/runner/run.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <sstream>

#include "app/runner/dev_scene.h"
#include "app/runner/recording.h"
#include "app/runner/script.h"
#include "engine/stores.h"
#include "game/game.h"
#include "platform/ads_sdk.h"
#include "platform/application.h"
#include "platform/engine.h"
#include "platform/prefs.h"
#include "platform/scene.h"

namespace app {

bool SafeUrl(const std::string& url) {
  static const char* schemes[] = {"http://", "https://", "market://", "mailto:"};
  bool known = false;
  for (const char* s : schemes)
    if (url.rfind(s, 0) == 0 && url.size() > std::char_traits<char>::length(s)) known = true;
  if (!known) return false;
  for (unsigned char c : url)
    if (c <= 0x20 || c == 0x7f) return false;
  return true;
}

namespace {

// An exclusive lock on "cookgame.lock" in the save folder, held until the run ends:
// two copies on one folder would each keep their own copy of the store in memory
// and lose each other's progress.
class FolderLock {
 public:
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock() {
    if (fd_ >= 0) close(fd_);  // releases the lock
  }
  // False only when another process holds the lock; a folder that cannot hold the
  // lock file (read-only) is not locked and the run goes on.
  bool Take(const std::string& dir) {
    fd_ = open((dir + "/cookgame.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) fd_ = open((dir + "/cookgame.lock").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd_ < 0) return true;
    if (flock(fd_, LOCK_EX | LOCK_NB) == 0) return true;
    const bool held = errno == EWOULDBLOCK;
    close(fd_);
    fd_ = -1;
    return !held;
  }

 private:
  int fd_ = -1;
};

// A headless run draws nothing until a script asks for a screenshot.
class LazyOffscreen : public Frontend {
 public:
  LazyOffscreen(const Platform& p, Session& s) : p_(p), s_(s) {}
  bool Screenshot(const std::string& path, std::string& error) override {
    if (!real_ && p_.offscreen) real_ = p_.offscreen(s_);
    if (!real_) {
      error = "no offscreen display in this build";
      return false;
    }
    return real_->Screenshot(path, error);
  }

 private:
  const Platform& p_;
  Session& s_;
  std::unique_ptr<Frontend> real_;
};

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream f(path, std::ios::binary);
  ok = static_cast<bool>(f);
  std::stringstream ss;
  if (ok) ss << f.rdbuf();
  return ss.str();
}

std::vector<std::string> RegisteredScenes() {
  std::vector<std::string> v;
  for (int i = 0; i < eng::SceneManager::sceneCountInBuildSettings(); ++i)
    v.push_back(eng::SceneManager::SceneNameAt(i));
  return v;
}

}  // namespace

int Main(const std::vector<std::string>& args, const Platform& platform, std::ostream& out,
         std::ostream& err) {
  Options opt;
  if (std::string e = ParseOptions(args, opt); !e.empty()) {
    err << "cookgame: " << e << "\n" << Usage();
    return 2;
  }
  if (opt.help) {
    // The scenes are listed from a registration of their own, with no game started.
    eng::Engine listing;
    cook::RegisterAllScenes();
    RegisterDevSceneList();
    out << Help(RegisteredScenes(), platform.dataDir ? platform.dataDir() : "");
    return 0;
  }

  // Everything that can make the run malformed is checked before the game starts.
  Script script;
  if (!opt.script.empty() && !LoadScript(opt.script, script)) {
    err << opt.script << ":" << script.errorLine << ": " << script.error << "\n";
    return 2;
  }
  Recording replay;
  if (!opt.replay.empty()) {
    bool ok;
    std::string text = ReadFile(opt.replay, ok), why;
    if (!ok) {
      err << opt.replay << ": cannot open the recording\n";
      return 2;
    }
    if (!ParseRecording(text, replay, why)) {
      err << opt.replay << ": " << why << "\n";
      return 2;
    }
  }

  // The data folder holds the store and the log.
  std::string dir = opt.saveDir;
  if (dir.empty() && platform.dataDir) dir = platform.dataDir();
  std::error_code ec;
  if (!dir.empty()) std::filesystem::create_directories(dir, ec);
  bool dirOk = !dir.empty() && !ec && std::filesystem::is_directory(dir, ec);

  eng::EngineConfig cfg;
  cfg.dataPath = dirOk ? dir : "";
#ifdef COOK_DEV_BUILD
  cfg.development = true;
#endif
  cfg.development = cfg.development || opt.dev;
  auto now = std::chrono::system_clock::now();
  if (!opt.replay.empty())
    cfg.seed = replay.seed;
  else if (!opt.headless)
    cfg.seed = static_cast<std::uint64_t>(now.time_since_epoch().count()) | 1u;
  eng::Engine engine(cfg);

  FolderLock lock;
  if (dirOk && opt.replay.empty() && !lock.Take(dir)) {
    err << "cookgame: another copy of the game is using the save folder " << dir
        << "; close it first\n";
    return 1;
  }

  // The previous run's log is kept as cookgame.log.1.
  auto logFile = std::make_shared<std::ofstream>();
  if (dirOk) {
    const std::string log = dir + "/cookgame.log";
    if (std::filesystem::exists(log, ec)) std::filesystem::rename(log, log + ".1", ec);
    logFile->open(log, std::ios::trunc);
  }
  const bool headless = opt.headless;
  eng::PlatformHooks hooks;
  hooks.log = [logFile, &err](eng::LogLevel level, const std::string& line) {
    const char* tag = level == eng::LogLevel::Info      ? "I"
                      : level == eng::LogLevel::Warning ? "W"
                                                        : "E";
    if (logFile->is_open()) *logFile << "[" << tag << "] " << line << "\n" << std::flush;
    if (level != eng::LogLevel::Info) err << "[" << tag << "] " << line << "\n";
  };
  auto openUrl = platform.openUrl;
  hooks.openUrl = [headless, openUrl](const std::string& url) {
    if (!SafeUrl(url)) {
      eng::Log::Warning("Refused to open the address \"" + url + "\"");
      return;
    }
    if (!headless && openUrl) openUrl(url);
  };
  engine.SetHooks(std::move(hooks));
  if (!dirOk && !dir.empty())
    eng::Log::Warning("Data folder " + dir + " is not usable; nothing is saved");

  // The store: a replay starts from the recorded store, in memory only.
  if (!opt.replay.empty()) {
    auto mem = eng::MakeMemoryStore();
    for (auto& [k, v] : replay.store) {
      if (auto* i = std::get_if<int>(&v))
        mem->SetInt(k, *i);
      else
        mem->SetFloat(k, std::get<float>(v));
    }
    engine.SetPrefStore(mem);
  } else if (dirOk) {
    engine.SetPrefStore(eng::OpenSqliteStore(dir + "/prefs.sqlite"));
  }

  // In the window a person watches and closes the test ads; headless runs and scripts
  // let each ad play out its outcome.
  eng::AdSim::SetPlayerPresent(!opt.headless && opt.script.empty() && opt.replay.empty());

  cook::RegisterAllScenes();
  RegisterDevSceneList();
  std::string start;
  if (!opt.replay.empty()) {
    start = replay.scene;
    if (!eng::SceneManager::Exists(start)) {
      err << opt.replay << ": the recorded scene '" << start << "' is not in this build\n";
      return 2;
    }
  } else {
    std::string why;
    start = ChooseStartScene(RegisteredScenes(), opt, kDevSceneList, why);
    if (start.empty()) {
      err << "cookgame: " << why << "\n";
      return 2;
    }
  }

  Session session(engine);
  if (!opt.replay.empty())
    session.UseFrameClock(
        std::chrono::system_clock::time_point(std::chrono::milliseconds(replay.clockMs)));
  else if (headless || !opt.record.empty())
    session.UseFrameClock(std::chrono::time_point_cast<std::chrono::milliseconds>(now));
  if (!opt.record.empty()) {
    Recording header;
    header.seed = cfg.seed;
    header.clockMs = std::chrono::duration_cast<std::chrono::milliseconds>(
                         session.clockStart().time_since_epoch())
                         .count();
    header.scene = start;
    header.store = eng::PlayerPrefs::store().entries();
    session.StartRecording(std::move(header));
  }

  std::unique_ptr<Window> window;
  std::unique_ptr<Frontend> offscreen;
  if (!headless && opt.benchFrames == 0) {
    std::string why = "no display front end in this build";
    if (platform.window) window = platform.window(session, why);
    if (!window) {
      err << "cookgame: cannot open the window: " << why << " (try --headless)\n";
      return 1;
    }
    session.frontend = window.get();
  } else if (headless) {
    offscreen = std::make_unique<LazyOffscreen>(platform, session);
    session.frontend = offscreen.get();
  }

  // The start scene is part of the recording's header, not one of its events.
  eng::SceneManager::LoadScene(start);
  if (!opt.replay.empty()) session.SetReplay(replay.events);
  session.Frame();

  int code = 0;
  if (opt.benchFrames > 0) {
    if (!platform.benchRender) {
      err << "cookgame: no renderer in this build\n";
      return 1;
    }
    // A script first stages the state to time (a level with its panels open).
    if (!opt.script.empty()) code = RunScript(session, script, out, err);
    if (code == 0) code = platform.benchRender(session, opt.benchFrames, opt.benchCrowd, out);
  } else if (!opt.replay.empty()) {
    if (window)
      window->RunRealtime(session, replay.frames, false);
    else
      session.Frames(replay.frames - session.frame());
    if (session.frame() < replay.frames)
      err << "cookgame: the replay stopped at frame " << session.frame() << " of " << replay.frames
          << "\n";
  } else if (!opt.script.empty()) {
    code = RunScript(session, script, out, err);
  } else if (window) {
    window->RunRealtime(session, opt.frames, true);
  } else {
    session.Frames((opt.frames < 0 ? 1 : opt.frames) - session.frame());
  }

  if (!opt.record.empty()) {
    std::ofstream f(opt.record, std::ios::trunc);
    f << WriteRecording(session.recorded());
    if (!f) {
      err << opt.record << ": cannot write the recording\n";
      code = code ? code : 1;
    }
  }
  if (opt.dumpState) out << engine.DumpState() << "\n";
  if (!opt.record.empty() || !opt.replay.empty())
    out << "state hash: " << HashText(engine.stateHash()) << "\n";
  engine.prefs().Flush();
  return code;
}

}  // namespace app
