// In-memory store only, until the SQLite-backed store replaces this file.
#include <map>
#include <variant>
#include "platform/PlayerPrefs.h"
namespace platform {
static std::map<std::string, std::variant<int, float, std::string>> m;
bool PlayerPrefs::Open(const std::string&) { m.clear(); return true; }
void PlayerPrefs::Close() { m.clear(); }
bool PlayerPrefs::IsOpen() { return true; }
bool PlayerPrefs::HasKey(const std::string& k) { return m.count(k); }
int PlayerPrefs::GetInt(const std::string& k, int d) { auto it = m.find(k); return it != m.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second) : d; }
void PlayerPrefs::SetInt(const std::string& k, int v) { m[k] = v; }
float PlayerPrefs::GetFloat(const std::string& k, float d) { auto it = m.find(k); return it != m.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : d; }
void PlayerPrefs::SetFloat(const std::string& k, float v) { m[k] = v; }
std::string PlayerPrefs::GetString(const std::string& k, const std::string& d) { auto it = m.find(k); return it != m.end() && std::holds_alternative<std::string>(it->second) ? std::get<std::string>(it->second) : d; }
void PlayerPrefs::SetString(const std::string& k, const std::string& v) { m[k] = v; }
void PlayerPrefs::Save() {}
void PlayerPrefs::DeleteKey(const std::string& k) { m.erase(k); }
void PlayerPrefs::DeleteAll() { m.clear(); }
}
