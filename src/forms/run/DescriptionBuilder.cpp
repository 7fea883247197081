/*
 * Turns the description commands of a script into a form or forum record and hands the result to a
 * document. A block's even code opens it and may fill a pending slot in the shared
 * InterpreterState; controls, attributes and events then change what is pending, steered by the
 * open-block and open-control flags. Ending the block moves the pending object out, opens a
 * document and sets it as the target. Finish must follow the last command, or a block without its
 * odd code would stay open.
 */
#include "forms/run/DescriptionBuilder.h"

#include "forms/script/Codes.h"
#include "forms/model/ControlAttributes.h"
#include "forms/run/InterpreterState.h"
#include "forms/script/OCommandParser.h"
#include "forms/run/RoomHost.h"
#include "forms/run/ScriptRun.h"
#include "forms/run/TargetDocuments.h"

namespace vnt {

namespace {

constexpr std::uint8_t ConditionsBlock = 8;

bool IsFormBlock(std::uint16_t code) {
    return code == codes::BlockForm || code == codes::BlockFormWithoutNumber;
}

} // namespace

void DescriptionBuilder::Block(std::uint16_t code, const OCommandParser& parser, const ScriptRun& run) {
    // An odd code ends whichever block is open; it is not compared with that block's own code.
    // With no block open it does nothing.
    if (code % 2 != 0) {
        if (m_blockOpen)
            EndBlock();
        return;
    }
    // End the earlier block before StartBlock refills the pending slot; otherwise the assignment
    // there would destroy a form that had not reached its room.
    if (m_blockOpen)
        EndBlock();
    StartBlock(code, parser, run);
}

void DescriptionBuilder::StartBlock(std::uint16_t code, const OCommandParser& parser, const ScriptRun& run) {
    m_blockOpen = true;
    m_blockCode = code;
    // Without this reset, attributes that directly follow the block's start could still go to a
    // control of earlier commands.
    m_control = nullptr;
    m_controlOpen = false;
    if (IsFormBlock(code)) {
        auto form = std::make_unique<OForm>(m_forms);
        form->SetName(parser.GetText(0));
        form->SetTitle(parser.GetText(1));
        if (code == codes::BlockForm)
            form->SetNumber(parser.GetNumber(2));
        m_state.pendingForm = std::move(form);
    } else if (code == codes::BlockForum) {
        auto forum = std::make_unique<OForumInfo>();
        forum->name = parser.GetText(0);
        if (const std::string* conditions = run.DataBlock(ConditionsBlock))
            forum->conditions = *conditions;
        m_state.pendingForum = std::move(forum);
    }
}

// Clears the flags but keeps m_blockCode, which the switch needs to choose the document.
void DescriptionBuilder::EndBlock() {
    m_blockOpen = false;
    m_control = nullptr;
    m_controlOpen = false;
    CurrentTarget& target = m_state.target;
    switch (m_blockCode) {
    case codes::BlockForm:
    case codes::BlockFormWithoutNumber: {
        // The form leaves the pending slot for its room; without one it is
        // destroyed here, which ends the visit.
        std::unique_ptr<OForm> form = std::move(m_state.pendingForm);
        CDocument* room = m_rooms && form ? m_rooms->OpenRoom(std::move(form)) : nullptr;
        // Set even when room is null, so that later form actions find no form instead of working
        // on the previous target.
        target.Set(room, TargetKind::Room);
        break;
    }
    case codes::BlockForum: {
        std::unique_ptr<OForumInfo> forum = std::move(m_state.pendingForum);
        CDocument* document = forum ? m_documents.OpenForum(std::move(forum)) : nullptr;
        target.Set(document, TargetKind::Forum);
        break;
    }
    case codes::BlockMailbox:
        target.Set(m_documents.OpenNewDocument(TargetKind::Mailbox), TargetKind::Mailbox);
        break;
    case codes::BlockDownloads:
        target.Set(m_documents.OpenNewDocument(TargetKind::DownloadManager), TargetKind::DownloadManager);
        break;
    default:
        break;
    }
}

void DescriptionBuilder::Control(std::uint16_t code, const OCommandParser& parser) {
    // m_control may stay set here, because Attribute and Event both test m_controlOpen first.
    if (code % 2 != 0) {
        m_controlOpen = false;
        return;
    }
    const std::optional<ControlClass> controlClass = ControlClassForCode(code);
    // A code naming no class, or a control with no form to go in, makes
    // nothing; the attributes that follow belong to that missing control,
    // so they reach neither the previous control nor the block.
    if (!controlClass || !m_state.pendingForm) {
        m_control = nullptr;
        m_controlOpen = true;
        return;
    }
    auto control = std::make_unique<OFormControl>(*controlClass);
    control->SetName(parser.GetText(0));
    // The form owns the control and m_control only borrows it; EndBlock drops the pointer before
    // the form moves on.
    m_control = &m_state.pendingForm->AddControl(std::move(control));
    m_controlOpen = true;
}

void DescriptionBuilder::Attribute(std::uint16_t code, const OCommandParser& parser) {
    if (m_controlOpen) {
        if (m_control)
            ApplyControlAttribute(*m_control, code, parser, m_forms.units.Get());
        return;
    }
    // Once a control has closed, attributes reach the block again. Mailbox and download blocks
    // have no pending object, so theirs are ignored.
    if (!m_blockOpen)
        return;
    if (IsFormBlock(m_blockCode) && m_state.pendingForm)
        ApplyFormAttribute(*m_state.pendingForm, code, parser);
    else if (m_blockCode == codes::BlockForum && m_state.pendingForum)
        ApplyForumAttribute(*m_state.pendingForum, code, parser);
}

void DescriptionBuilder::Event(std::uint16_t code, const OCommandParser& parser) {
    // Unlike attributes, events have no fallback to the block.
    if (!m_controlOpen || !m_control)
        return;
    switch (code) {
    case codes::EventClick:
        m_control->SetClickScript(parser.GetText(0));
        break;
    case codes::EventDoubleClick:
        m_control->SetDoubleClickScript(parser.GetText(0));
        break;
    case codes::EventSelect:
        m_control->SetSelectScript(parser.GetText(0));
        break;
    default:
        break;
    }
}

void DescriptionBuilder::Finish() {
    // A second call does nothing, since EndBlock clears m_blockOpen.
    if (m_blockOpen)
        EndBlock();
}

} // namespace vnt
