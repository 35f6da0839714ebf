#pragma once
// The languages the system's user asks for, most wanted first, each as "ll" or "ll_CC" ("pt_BR",
// "id"): what a game can pick its first language from.
#include <string>
#include <string_view>
#include <vector>

namespace kamar {

// From the environment as the C library reads it: LC_ALL, else LC_MESSAGES, else LANG, then
// each of LANGUAGE's colon-separated entries. "C" and "POSIX" name no language.
std::vector<std::string> locales_from_environment();
// One locale setting as the system writes it ("pt_BR.UTF-8", "id_ID@latin", "en-GB") cut to
// "ll" or "ll_CC"; empty when it names no language.
std::string locale_name(std::string_view setting);

}  // namespace kamar
