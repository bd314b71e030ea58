// The device: system language, screen shape, keep-awake and number separators.
#pragma once

#include <functional>
#include <string>

#include "platform/services.h"

namespace ie {

struct DeviceOptions {
    std::string language;          ///< settings "device.language"; "" = from the environment
    std::string thousandsSeparator = ","; ///< first character used; "" = ","
    std::string decimalMark = ".";        ///< first character used; "" = "."
};

// "ru_RU.UTF-8" -> "Russian", "tr" -> "Turkish", "de_DE" -> "German"; "C", "POSIX" and ""
// -> "English"; a code not in the table -> "Unknown". A name that is not a locale code
// ("Spanish") is returned as it is.
std::string LanguageFromLocale(const std::string& locale);

class SystemDevice final : public IDevice {
public:
    explicit SystemDevice(DeviceOptions options = {});
    // The setting if given, else LC_ALL, LC_MESSAGES, LANG (the first one set), else English.
    std::string SystemLanguage() const override { return language_; }
    float AspectRatio() const override { return aspect_; }
    void KeepScreenAwake(bool on) override;
    bool ScreenKeptAwake() const override { return awake_; }
    char ThousandsSeparator() const override { return thousands_; }
    char DecimalMark() const override { return decimal_; }

    // Frontend: the window's width / height, whenever it changes (ignored unless > 0).
    void SetAspectRatio(float widthOverHeight);
    // Frontend: what keeping awake means here (SDL_DisableScreenSaver and back).
    void SetKeepAwakeHook(std::function<void(bool)> hook) { hook_ = std::move(hook); }

private:
    std::string language_;
    float aspect_ = 720.0f / 1280.0f;
    bool awake_ = false;
    char thousands_ = ',', decimal_ = '.';
    std::function<void(bool)> hook_;
};

class FakeDevice final : public IDevice {
public:
    std::string SystemLanguage() const override { return language; }
    float AspectRatio() const override { return aspect; }
    void KeepScreenAwake(bool on) override { awake = on; }
    bool ScreenKeptAwake() const override { return awake; }
    char ThousandsSeparator() const override { return thousands; }
    char DecimalMark() const override { return decimal; }

    std::string language = "English";
    float aspect = 720.0f / 1280.0f;
    bool awake = false;
    char thousands = ',', decimal = '.';
};

} // namespace ie
