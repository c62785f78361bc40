#include "resources/UpdateData.h"

#include "foundation/PlatformNames.h"
#include "foundation/XMLWriter.h"

UpdateData::UpdateData(uint32_t mandantId, int32_t platform, bool mandatory)
    : mandantId_(mandantId), platform_(platform), mandatory_(mandatory)
{
}

void UpdateData::AddFile(std::unique_ptr<UpdateFile> file)
{
    files_.push_back(std::move(file));
}

bool UpdateData::WriteXML(XMLWriter& writer) const
{
    const wxString platform = GetPlatformName(platform_);
    const XMLAttribute attributes[] = {{L"platform", platform.wc_str()}, {nullptr, nullptr}};
    writer.StartElement(L"Update", attributes);
    writer.WriteTextElement(L"Description", nullptr, description_);
    bool written = true;
    for (const auto& file : files_) {
        if (!file->WriteXML(writer)) {
            written = false;
            break;
        }
    }
    writer.EndElement(L"Update");
    return written;
}
