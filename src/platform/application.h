// The application around the game: web addresses, quitting, the data folder, the log.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace eng {

namespace Application {
// Opens a web address (the front end opens a browser; headless runs only log it).
void OpenURL(const std::string& url);
void Quit();
bool quitRequested();
// The folder where the save store, logs and developer files live.
std::string persistentDataPath();
// True in a development build or when the program was started with --dev.
bool isDevelopment();
// Phone lifecycle: the front end calls this when the window loses or regains focus.
bool isPaused();
}  // namespace Application

enum class LogLevel { Info, Warning, Error };

namespace Log {
void Info(const std::string& line);
void Warning(const std::string& line);
void Error(const std::string& line);
// Lines logged so far (the engine keeps the most recent ones for tests and dumps).
const std::vector<std::string>& recent();
}  // namespace Log

}  // namespace eng
