/*
 * Keeps one folder's listing only as long as the count of questions stays where it was when the
 * listing was taken. Every query first calls Renew, which drops the snapshot once the count has
 * moved. List takes the listing lazily and only once, and Adopt puts the file list's own listing
 * in its place. Exact paths are reduced to bare names by stripping the prefix, and a path outside
 * the folder gets Unknown.
 */
#include "folder_view.h"

#include <windows.h>

#include <cstring>

#include "split_info_format.h"
#include "wide_text.h"

void FolderView::Start(const std::string& folder, const std::string& prefix)
{
    m_folder = folder;
    m_prefix = prefix;
    m_snapshot.Clear();
    m_listed = false;
    m_asked = m_changes.Count();
}

void FolderView::Adopt(const std::vector<SourceListing::File>& files)
{
    // Renew comes first so that the adopted listing is stamped with the current count and is not
    // dropped at the next lookup.
    Renew();
    m_snapshot.Clear();
    for (const SourceListing::File& file : files)
        m_snapshot.Add(file.name.c_str(), file.entry);
    m_listed = true;
}

void FolderView::Renew()
{
    if (m_asked == m_changes.Count())
        return;
    m_snapshot.Clear();
    m_listed = false;
    m_asked = m_changes.Count();
}

void FolderView::List()
{
    Renew();
    if (m_listed)
        return;
    // The result is ignored on purpose: a folder that cannot be listed still counts as listed. Its
    // snapshot answers Unknown, and it is not listed again before the next question.
    m_snapshot.Take(m_folder.c_str());
    m_listed = true;
}

bool FolderView::Listed()
{
    Renew();
    return m_listed;
}

FolderSnapshot::Lookup FolderView::Find(const char* name, FolderSnapshot::Entry* entry)
{
    Renew();
    return m_snapshot.Find(name, entry);
}

const char* FolderView::NameIn(const char* path) const
{
    const size_t prefix = m_prefix.size();
    // The prefix is matched byte for byte, case and all, and a path no longer than it names no
    // file. For example, prefix "D:\BACKUP\" and path "D:\BACKUP\A.TXT" give "A.TXT".
    if (std::strlen(path) <= prefix || m_prefix.compare(0, prefix, path, prefix) != 0)
        return nullptr;
    return path + prefix;
}

FolderSnapshot::Lookup FolderView::FindPath(const char* path, FolderSnapshot::Entry* entry)
{
    const char* name = NameIn(path);
    return name ? Find(name, entry) : FolderSnapshot::Lookup::Unknown;
}

bool FolderView::HasSplitInfoBeside(const char* path)
{
    const std::string info = std::string(path) + kSplitInfoSuffix;
    switch (FindPath(info.c_str(), nullptr)) {
    case FolderSnapshot::Lookup::Found:
        return true;
    case FolderSnapshot::Lookup::Missing:
        return false;
    case FolderSnapshot::Lookup::Unknown:
        break;
    }
    // Unknown falls through to the file system, and a folder of that name does not count.
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(info).c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

void FolderView::ForgetPath(const char* path)
{
    const char* name = NameIn(path);
    if (name)
        m_snapshot.Forget(name);
}
