// Texts translated where they are shown rather than where they are written:
// the core's messages (the core has no Qt, and its messages reach the shell
// through MessageSink) and the command table of view/commands.h (constant
// data). lupdate reads them here; the tests check that every text of the core
// and of the table has its English.
#include "i18n/catalogue.h"

#include <QtGlobal>

namespace vantrel::i18n {
namespace {

const char* const kCoreTexts[] = {
    QT_TRANSLATE_NOOP("core", "打开 data.dat文件出错"),
    QT_TRANSLATE_NOOP("core", "读取data.dat错误，确认文件存在"),
    QT_TRANSLATE_NOOP("core", "写入 data.dat文件出错"),
    QT_TRANSLATE_NOOP("core", "data.dat 是符号链接：为免写到书本文件夹以外的文件，不写入链接。"),
    QT_TRANSLATE_NOOP(
        "core", "data.dat 已超过 16 MB，超出部分不会被读取，新记录将无法识别，因此没有写入。"),
    QT_TRANSLATE_NOOP(
        "core",
        "图片太小或基准点太大：特征采样点超出图片范围，无法提取本图片特征。请在设置中减小基准点。"),
    QT_TRANSLATE_NOOP("core", "请在本软件同级目录建立map文件夹！"),
    QT_TRANSLATE_NOOP("core", "文件已保存！"),
    QT_TRANSLATE_NOOP("core", "图像识别失败"),
    QT_TRANSLATE_NOOP("core", "请确认对应的map文件存在！"),
    QT_TRANSLATE_NOOP("core", "该图片对应的map文件名称进行了不正当改变或文件损害"),
    QT_TRANSLATE_NOOP(
        "core", "两次提取的图片大小与当前图片不一致，无法生成map文件。请重新执行步骤1和步骤2。"),
    QT_TRANSLATE_NOOP("core", "色调标志位 flag 数值错误!（OperColor2()） "),
    QT_TRANSLATE_NOOP("core", "PicNumber 值为100，图片编号错误！\n点击确定打开帮助网页。"),
    QT_TRANSLATE_NOOP("core", "PicNumber 值为100，图片编号错误！"),
    QT_TRANSLATE_NOOP("core", "点击确定打开帮助网页。"),
    QT_TRANSLATE_NOOP("core", "提取本图片特征完成，请进入下一张"),
    QT_TRANSLATE_NOOP("core", "磁盘已满"),
    QT_TRANSLATE_NOOP("core", "磁盘配额已用完"),
    QT_TRANSLATE_NOOP("core", "没有写入权限"),
    QT_TRANSLATE_NOOP("core", "磁盘是只读的"),
    QT_TRANSLATE_NOOP("core", "文件夹不存在"),
    QT_TRANSLATE_NOOP("core", "路径中有一项不是文件夹"),
    QT_TRANSLATE_NOOP("core", "同名的是一个文件夹"),
    QT_TRANSLATE_NOOP("core", "是符号链接，为安全起见不跟随链接写入"),
    QT_TRANSLATE_NOOP("core", "路径太长"),
    QT_TRANSLATE_NOOP("core", "磁盘读写出错"),
    QT_TRANSLATE_NOOP("core", "文件太大"),
    QT_TRANSLATE_NOOP("core", "打开的文件太多"),
    QT_TRANSLATE_NOOP("core", "内存不足"),
    QT_TRANSLATE_NOOP("core", "文件正被占用"),
    QT_TRANSLATE_NOOP("core", "同名文件已存在"),
    QT_TRANSLATE_NOOP("core", "Vantrel 2.40 色觉阅读器"),
    // The system's reason for a failure that has no wording of its own.
    QT_TRANSLATE_NOOP("core", "系统错误（错误号 %1）"),
};

const char* const kCommandTexts[] = {
    QT_TRANSLATE_NOOP("commands", "文件(&F)"),
    QT_TRANSLATE_NOOP("commands", "操作&O"),
    QT_TRANSLATE_NOOP("commands", "高级"),
    QT_TRANSLATE_NOOP("commands", "帮助(&H)"),
    QT_TRANSLATE_NOOP("commands", "查看(&V)"),
    QT_TRANSLATE_NOOP("commands", "辅助(&A)"),
    QT_TRANSLATE_NOOP("commands", "退出(&X)"),
    QT_TRANSLATE_NOOP("commands", "退出应用程序；提示保存文档"),
    QT_TRANSLATE_NOOP("commands", "退出"),
    QT_TRANSLATE_NOOP("commands", "设置"),
    QT_TRANSLATE_NOOP("commands", "载入图片"),
    QT_TRANSLATE_NOOP("commands", "打开"),
    QT_TRANSLATE_NOOP("commands", "上一张"),
    QT_TRANSLATE_NOOP("commands", "上张"),
    QT_TRANSLATE_NOOP("commands", "下一张"),
    QT_TRANSLATE_NOOP("commands", "下张"),
    QT_TRANSLATE_NOOP("commands", "原图"),
    QT_TRANSLATE_NOOP("commands", "提取数据 步骤1"),
    QT_TRANSLATE_NOOP("commands", "下一页 步骤2"),
    QT_TRANSLATE_NOOP("commands", "上一页 步骤2"),
    QT_TRANSLATE_NOOP("commands", "提取数据 步骤3"),
    QT_TRANSLATE_NOOP("commands", "编号"),
    QT_TRANSLATE_NOOP("commands", "关于"),
    QT_TRANSLATE_NOOP("commands", "说明"),
    QT_TRANSLATE_NOOP("commands", "显示程序信息，版本号和版权"),
    QT_TRANSLATE_NOOP("commands", "一级"),
    QT_TRANSLATE_NOOP("commands", "二级"),
    QT_TRANSLATE_NOOP("commands", "三级"),
    QT_TRANSLATE_NOOP("commands", "四级"),
    QT_TRANSLATE_NOOP("commands", "翻转"),
    QT_TRANSLATE_NOOP("commands", "主页"),
    QT_TRANSLATE_NOOP("commands", "打印活动文档"),
    QT_TRANSLATE_NOOP("commands", "打印"),
    QT_TRANSLATE_NOOP("commands", "显示整页"),
    QT_TRANSLATE_NOOP("commands", "打印预览"),
    QT_TRANSLATE_NOOP("commands", "打开一个现有文档"),
    QT_TRANSLATE_NOOP("commands", "建立新文档"),
    QT_TRANSLATE_NOOP("commands", "新建"),
    QT_TRANSLATE_NOOP("commands", "保存活动文档"),
    QT_TRANSLATE_NOOP("commands", "保存"),
    QT_TRANSLATE_NOOP("commands", "撤消最后一步操作"),
    QT_TRANSLATE_NOOP("commands", "撤消"),
    QT_TRANSLATE_NOOP("commands", "剪切被选对象并将其置于剪贴板上"),
    QT_TRANSLATE_NOOP("commands", "剪切"),
    QT_TRANSLATE_NOOP("commands", "复制被选对象并将其置于剪贴板上"),
    QT_TRANSLATE_NOOP("commands", "复制"),
    QT_TRANSLATE_NOOP("commands", "插入剪贴板内容"),
    QT_TRANSLATE_NOOP("commands", "粘贴"),
    QT_TRANSLATE_NOOP("commands", "切换到下一个窗格"),
    QT_TRANSLATE_NOOP("commands", "下一窗格"),
    QT_TRANSLATE_NOOP("commands", "切换回前一个窗格"),
    QT_TRANSLATE_NOOP("commands", "前一窗格"),
    QT_TRANSLATE_NOOP("commands", "适应窗口"),
    QT_TRANSLATE_NOOP("commands", "大于窗口的图片整张显示在窗口中间"),
    QT_TRANSLATE_NOOP("commands", "实际大小"),
    QT_TRANSLATE_NOOP("commands", "按图片的实际大小显示"),
    QT_TRANSLATE_NOOP("commands", "放大"),
    QT_TRANSLATE_NOOP("commands", "放大显示"),
    QT_TRANSLATE_NOOP("commands", "缩小"),
    QT_TRANSLATE_NOOP("commands", "缩小显示"),
    QT_TRANSLATE_NOOP("commands", "全屏"),
    QT_TRANSLATE_NOOP("commands", "全屏显示，按 Esc 退出"),
    QT_TRANSLATE_NOOP("commands", "翻页保留级别"),
    QT_TRANSLATE_NOOP("commands", "翻到上一张或下一张时保留当前的增强级别"),
    QT_TRANSLATE_NOOP("commands", "第一张"),
    QT_TRANSLATE_NOOP("commands", "显示文件夹中的第一张图片"),
    QT_TRANSLATE_NOOP("commands", "最后一张"),
    QT_TRANSLATE_NOOP("commands", "显示文件夹中的最后一张图片"),
    QT_TRANSLATE_NOOP("commands", "辅助阅读"),
    QT_TRANSLATE_NOOP("commands", "一级到四级按所选的色觉类型辅助着色，代替图片直接阅读"),
    QT_TRANSLATE_NOOP("commands", "红色弱/红色盲"),
    QT_TRANSLATE_NOOP("commands", "为红色弱、红色盲辅助着色"),
    QT_TRANSLATE_NOOP("commands", "绿色弱/绿色盲"),
    QT_TRANSLATE_NOOP("commands", "为绿色弱、绿色盲辅助着色"),
    QT_TRANSLATE_NOOP("commands", "自动找图"),
    QT_TRANSLATE_NOOP("commands", "自动找出色觉检测图中隐藏的图形并着色，无需 map 文件"),
    QT_TRANSLATE_NOOP("commands", "高亮相似颜色"),
    QT_TRANSLATE_NOOP("commands", "单击图片上的一种颜色，其他颜色变淡；也可按住 Ctrl 单击图片"),
    QT_TRANSLATE_NOOP("commands", "取消高亮"),
    QT_TRANSLATE_NOOP("commands", "取消高亮相似颜色（Esc）"),
    QT_TRANSLATE_NOOP("commands", "放宽容差"),
    QT_TRANSLATE_NOOP("commands", "高亮更多相近的颜色（也可 Shift+滚轮）"),
    QT_TRANSLATE_NOOP("commands", "收紧容差"),
    QT_TRANSLATE_NOOP("commands", "只高亮更接近的颜色（也可 Shift+滚轮）"),
    QT_TRANSLATE_NOOP("commands", "指针旁显示颜色"),
    QT_TRANSLATE_NOOP("commands", "在指针旁显示所指颜色的名称和数值"),
    QT_TRANSLATE_NOOP("commands", "复制画面"),
    QT_TRANSLATE_NOOP("commands", "把当前显示的画面复制到剪贴板"),
    QT_TRANSLATE_NOOP("commands", "粘贴图片"),
    QT_TRANSLATE_NOOP("commands", "显示剪贴板中的图片"),
    QT_TRANSLATE_NOOP("commands", "另存为…"),
    QT_TRANSLATE_NOOP("commands", "把当前显示的画面保存为新文件"),
};

} // namespace

std::span<const char* const> CoreCatalogue()
{
    return kCoreTexts;
}

std::span<const char* const> CommandCatalogue()
{
    return kCommandTexts;
}

} // namespace vantrel::i18n
