#include "data_set_io.h"

#include <QFile>
#include <QFileInfo>

#include <array>
#include <filesystem>
#include <system_error>

namespace pno {

using datafiles::DataFile;

namespace {

// Goals come before networth so the old goal-id layout can resolve names; settings first
// because the rest of the set does not depend on it and it is the smallest.
constexpr std::array<DataFile, 9> kReadOrder = {
    DataFile::settings, DataFile::goals,    DataFile::networth,
    DataFile::income,   DataFile::expense,  DataFile::ef,
    DataFile::planned,  DataFile::accounts, DataFile::transfer_rules,
};

// Reads one file into its report. A missing file is no error; one that exists but cannot be
// read keeps its error so the caller can refuse to overwrite it.
QString readFile(FileLoadReport& r) {
    const QFileInfo info(r.path);
    r.exists = info.exists();
    if (!r.exists)
        return {};
    QFile file(r.path);
    if (!file.open(QIODevice::ReadOnly)) {
        r.readError = file.errorString();
        return {};
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        r.readError = file.errorString();
        return {};
    }
    csv::DecodedText decoded = csv::decode(bytes);
    r.windows1252 = decoded.windows1252;
    return std::move(decoded.text);
}

} // namespace

bool LoadReport::hasUnreadable() const {
    for (const FileLoadReport& f : files) {
        if (f.readError)
            return true;
    }
    return false;
}

QString LoadReport::firstUnreadable() const {
    for (const FileLoadReport& f : files) {
        if (f.readError)
            return QFileInfo(f.path).fileName() + QStringLiteral(": ") + *f.readError;
    }
    return {};
}

std::optional<QString> makeFolder(const QString& folder) {
    if (folder.isEmpty())
        return QStringLiteral("No data folder has been chosen");
    std::error_code ec;
    const std::filesystem::path path(QFile::encodeName(folder).toStdString());
    std::filesystem::create_directories(path, ec);
    if (!ec && !std::filesystem::is_directory(path, ec) && !ec)
        ec = std::make_error_code(std::errc::not_a_directory);
    if (ec)
        return folder + QStringLiteral(": ") + QString::fromStdString(ec.message());
    return std::nullopt;
}

StorageData loadDataSet(const QString& folder, const QString& suffix, LoadReport* report) {
    StorageData data;
    LoadReport local;
    LoadReport& rep = report ? *report : local;
    rep.files.clear();

    datafiles::SettingsValues settings;
    for (DataFile file : kReadOrder) {
        FileLoadReport r;
        r.file = file;
        r.path = datafiles::filePath(folder, file, suffix);
        const QString text = readFile(r);
        // The readers drop the header row and the rows without a key themselves.
        const csv::Rows rows = csv::parse(text);
        datafiles::FileReport* fr = &r.rows;
        switch (file) {
        case DataFile::settings:
            settings = datafiles::readSettings(rows, fr);
            break;
        case DataFile::goals:
            data.goals = datafiles::readGoals(rows, fr);
            break;
        case DataFile::networth:
            data.nwItems = datafiles::readNetWorth(rows, csv::firstLineCells(text), data.goals, fr);
            break;
        case DataFile::income:
            data.incItems = datafiles::readIncome(rows, fr);
            break;
        case DataFile::expense:
            data.expItems = datafiles::readExpenses(rows, fr);
            break;
        case DataFile::ef:
            data.efEntries = datafiles::readEfEntries(rows, fr);
            break;
        case DataFile::planned:
            data.plannedPct = datafiles::readPlanned(rows, fr);
            break;
        case DataFile::accounts:
            data.accounts = datafiles::readAccounts(rows, fr);
            break;
        case DataFile::transfer_rules:
            data.transferRules = datafiles::readTransferRules(rows, fr);
            break;
        }
        rep.files.append(std::move(r));
    }
    data.efTargetMonths = settings.efTargetMonths;
    data.tweaks.currency = settings.currency;
    data.tweaks.accentColor = settings.accentColor;
    return data;
}

std::optional<QString> saveDataSet(const QString& folder, const QString& suffix,
                                   const StorageData& data, FileWriter& writer) {
    // Recreates a folder deleted while the program runs; without it every write would fail.
    if (auto error = makeFolder(folder))
        return error;
    std::optional<QString> first;
    for (DataFile file : datafiles::kAllFiles) {
        const QString path = datafiles::filePath(folder, file, suffix);
        const QByteArray bytes = datafiles::fileText(file, data).toUtf8();
        if (auto error = writer.writeFile(path, bytes); error && !first)
            first = path + QStringLiteral(": ") + *error;
    }
    return first;
}

} // namespace pno
