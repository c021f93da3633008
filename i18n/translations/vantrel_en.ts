<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="zh_CN">
<context>
    <name>CImageViewerView</name>
    <message>
        <source>原图</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>一级</source>
        <translation>Level 1</translation>
    </message>
    <message>
        <source>二级</source>
        <translation>Level 2</translation>
    </message>
    <message>
        <source>三级</source>
        <translation>Level 3</translation>
    </message>
    <message>
        <source>四级</source>
        <translation>Level 4</translation>
    </message>
    <message>
        <source>粘贴的图片</source>
        <translation>Pasted picture</translation>
    </message>
    <message>
        <source>适应窗口 </source>
        <translation>Fit to window </translation>
    </message>
    <message>
        <source>找到图形（把握 %1%）</source>
        <translation>Figure found (%1% sure)</translation>
    </message>
    <message>
        <source>未找到图形</source>
        <translation>No figure found</translation>
    </message>
    <message>
        <source>画面已复制到剪贴板</source>
        <translation>Frame copied to the clipboard</translation>
    </message>
    <message>
        <source>剪贴板中没有图片</source>
        <translation>The clipboard holds no picture</translation>
    </message>
    <message>
        <source>没有可保存的画面</source>
        <translation>There is no frame to save</translation>
    </message>
    <message>
        <source>另存为</source>
        <translation>Save As</translation>
    </message>
    <message>
        <source>高亮 ΔE≤%1</source>
        <translation>Highlight ΔE≤%1</translation>
    </message>
</context>
<context>
    <name>CSETPRA</name>
    <message>
        <source>参数设置 Vantrel</source>
        <translation>Settings Vantrel</translation>
    </message>
    <message>
        <source>请设置正确参数!</source>
        <translation>Please choose the settings correctly!</translation>
    </message>
    <message>
        <source>注意：此选项只适合Quelvo版色觉检测图！其他版本图片不保证正确识别！建议使用专用格式阅读选项</source>
        <translation>Note: this option suits only the Quelvo edition of the colour-vision test charts! Pictures of other editions are not guaranteed to be read correctly! Special-format reading is recommended.</translation>
    </message>
    <message>
        <source>高级功能，请备份您先前的data.dat和mapx.dat数据后进行操作！</source>
        <translation>Advanced function: back up your data.dat and mapx.dat files before you go on!</translation>
    </message>
    <message>
        <source>忠告：如果图片经过本软件处理后，您仍然较难分辨正确答案，
说明你对红绿颜色的确太不敏感，请不要从事驾驶等相关工作！！
推荐使用“专用格式阅读”功能</source>
        <translation>Advice: if you still find the right answer hard to make out after this program has processed the picture,
you are indeed very insensitive to red and green; please do not take up driving or similar work!!
&quot;Special-format reading&quot; is recommended.</translation>
    </message>
    <message>
        <source>图像识别基点必须是整数，请重新输入。</source>
        <translation>The recognition base point must be a whole number; please enter it again.</translation>
    </message>
    <message>
        <source>图像识别基点必须在 1 到 800000 之间，请重新输入。</source>
        <translation>The recognition base point must lie between 1 and 800000; please enter it again.</translation>
    </message>
    <message>
        <source>图片直接阅读</source>
        <translation>Direct reading</translation>
    </message>
    <message>
        <source>专用格式阅读</source>
        <translation>Special format</translation>
    </message>
    <message>
        <source>（预留）</source>
        <translation>(Reserved)</translation>
    </message>
    <message>
        <source>图片编号</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>提取map图</source>
        <translation>Map extraction</translation>
    </message>
    <message>
        <source>功能选择</source>
        <translation>Reading mode</translation>
    </message>
    <message>
        <source>图像识别基点</source>
        <translation>Base point</translation>
    </message>
    <message>
        <source>作者博客</source>
        <translation>Author&apos;s blog</translation>
    </message>
    <message>
        <source>Vantrel 主页</source>
        <translation>Vantrel home</translation>
    </message>
    <message>
        <source>其他精彩创意软件，请点击：</source>
        <translation>More creative software:</translation>
    </message>
</context>
<context>
    <name>ReadingSession</name>
    <message>
        <source>该图片现在为翻转状态!!</source>
        <translation>This picture is now turned upside down!!</translation>
    </message>
    <message>
        <source>找不到图片文件：</source>
        <translation>Picture file not found:</translation>
    </message>
    <message>
        <source>已写入 %1</source>
        <translation>Written: %1</translation>
    </message>
    <message>
        <source>粘贴的图片不属于任何文件夹，没有上一张和下一张</source>
        <translation>A pasted picture belongs to no folder: there is no previous or next picture</translation>
    </message>
    <message>
        <source>自动找图</source>
        <translation>Automatic figure</translation>
    </message>
    <message>
        <source>辅助阅读（红色弱/红色盲）</source>
        <translation>Assist reading (protan)</translation>
    </message>
    <message>
        <source>辅助阅读（绿色弱/绿色盲）</source>
        <translation>Assist reading (deutan)</translation>
    </message>
    <message>
        <source>直接阅读</source>
        <translation>Direct reading</translation>
    </message>
    <message>
        <source>专用格式阅读</source>
        <translation>Special-format reading</translation>
    </message>
    <message>
        <source>图片编号</source>
        <translation>Numbering</translation>
    </message>
    <message>
        <source>提取map图</source>
        <translation>Map extraction</translation>
    </message>
    <message>
        <source>已高亮相似颜色：[ ] 调整容差，Esc 取消</source>
        <translation>Similar colours highlighted: [ ] change the tolerance, Esc stops</translation>
    </message>
    <message>
        <source>没有图片，无法取色</source>
        <translation>No picture to pick a colour from</translation>
    </message>
    <message>
        <source>单击图片上要高亮的颜色</source>
        <translation>Click the colour to highlight in the picture</translation>
    </message>
    <message>
        <source>容差 ΔE %1</source>
        <translation>Tolerance ΔE %1</translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>就绪</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>大写</source>
        <translation>CAP</translation>
    </message>
    <message>
        <source>数字</source>
        <translation>NUM</translation>
    </message>
    <message>
        <source>滚动</source>
        <translation>SCRL</translation>
    </message>
    <message>
        <source>Vantrel 2.40 版</source>
        <translation>Vantrel version 2.40</translation>
    </message>
    <message>
        <source>软件使用方法见说明文档</source>
        <translation>See the help pages for how to use the program</translation>
    </message>
    <message>
        <source>关于 Vantrel</source>
        <translation>About Vantrel</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>commands</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>操作&amp;O</source>
        <translation>&amp;Operate</translation>
    </message>
    <message>
        <source>高级</source>
        <translation>Advanced</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>辅助(&amp;A)</source>
        <translation>&amp;Assist</translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档</source>
        <translation>Quit the application; prompts to save documents</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>载入图片</source>
        <translation>Load picture</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>上一张</source>
        <translation>Previous picture</translation>
    </message>
    <message>
        <source>上张</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>下一张</source>
        <translation>Next picture</translation>
    </message>
    <message>
        <source>下张</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>原图</source>
        <translation>Original</translation>
    </message>
    <message>
        <source>提取数据 步骤1</source>
        <translation>Extract data, step 1</translation>
    </message>
    <message>
        <source>下一页 步骤2</source>
        <translation>Next page, step 2</translation>
    </message>
    <message>
        <source>上一页 步骤2</source>
        <translation>Previous page, step 2</translation>
    </message>
    <message>
        <source>提取数据 步骤3</source>
        <translation>Extract data, step 3</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>Number</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>About</translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权</source>
        <translation>Display program information, version number and copyright</translation>
    </message>
    <message>
        <source>一级</source>
        <translation>Level 1</translation>
    </message>
    <message>
        <source>二级</source>
        <translation>Level 2</translation>
    </message>
    <message>
        <source>三级</source>
        <translation>Level 3</translation>
    </message>
    <message>
        <source>四级</source>
        <translation>Level 4</translation>
    </message>
    <message>
        <source>翻转</source>
        <translation>Flip</translation>
    </message>
    <message>
        <source>主页</source>
        <translation>Home</translation>
    </message>
    <message>
        <source>打印活动文档</source>
        <translation>Print the active document</translation>
    </message>
    <message>
        <source>打印</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>显示整页</source>
        <translation>Display full pages</translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation>Print Preview</translation>
    </message>
    <message>
        <source>打开一个现有文档</source>
        <translation>Open an existing document</translation>
    </message>
    <message>
        <source>建立新文档</source>
        <translation>Create a new document</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>保存活动文档</source>
        <translation>Save the active document</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>撤消最后一步操作</source>
        <translation>Undo the last action</translation>
    </message>
    <message>
        <source>撤消</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上</source>
        <translation>Cut the selection and put it on the Clipboard</translation>
    </message>
    <message>
        <source>剪切</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上</source>
        <translation>Copy the selection and put it on the Clipboard</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>插入剪贴板内容</source>
        <translation>Insert Clipboard contents</translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>切换到下一个窗格</source>
        <translation>Switch to the next window pane</translation>
    </message>
    <message>
        <source>下一窗格</source>
        <translation>Next Pane</translation>
    </message>
    <message>
        <source>切换回前一个窗格</source>
        <translation>Switch back to the previous window pane</translation>
    </message>
    <message>
        <source>前一窗格</source>
        <translation>Previous Pane</translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation>Fit to window</translation>
    </message>
    <message>
        <source>大于窗口的图片整张显示在窗口中间</source>
        <translation>Show a picture larger than the window whole, in the middle of the window</translation>
    </message>
    <message>
        <source>实际大小</source>
        <translation>Actual size</translation>
    </message>
    <message>
        <source>按图片的实际大小显示</source>
        <translation>Show the picture at its actual size</translation>
    </message>
    <message>
        <source>放大</source>
        <translation>Zoom in</translation>
    </message>
    <message>
        <source>放大显示</source>
        <translation>Show larger</translation>
    </message>
    <message>
        <source>缩小</source>
        <translation>Zoom out</translation>
    </message>
    <message>
        <source>缩小显示</source>
        <translation>Show smaller</translation>
    </message>
    <message>
        <source>全屏</source>
        <translation>Full screen</translation>
    </message>
    <message>
        <source>全屏显示，按 Esc 退出</source>
        <translation>Show on the full screen; Esc leaves it</translation>
    </message>
    <message>
        <source>翻页保留级别</source>
        <translation>Keep the level when turning pages</translation>
    </message>
    <message>
        <source>翻到上一张或下一张时保留当前的增强级别</source>
        <translation>Keep the current enhancement level when turning to the previous or next picture</translation>
    </message>
    <message>
        <source>第一张</source>
        <translation>First picture</translation>
    </message>
    <message>
        <source>显示文件夹中的第一张图片</source>
        <translation>Show the first picture of the folder</translation>
    </message>
    <message>
        <source>最后一张</source>
        <translation>Last picture</translation>
    </message>
    <message>
        <source>显示文件夹中的最后一张图片</source>
        <translation>Show the last picture of the folder</translation>
    </message>
    <message>
        <source>辅助阅读</source>
        <translation>Assist reading</translation>
    </message>
    <message>
        <source>一级到四级按所选的色觉类型辅助着色，代替图片直接阅读</source>
        <translation>Levels 1 to 4 recolour for the colour-vision type chosen, instead of direct reading</translation>
    </message>
    <message>
        <source>红色弱/红色盲</source>
        <translation>Protan (red-weak/red-blind)</translation>
    </message>
    <message>
        <source>为红色弱、红色盲辅助着色</source>
        <translation>Recolour for red-weak and red-blind readers</translation>
    </message>
    <message>
        <source>绿色弱/绿色盲</source>
        <translation>Deutan (green-weak/green-blind)</translation>
    </message>
    <message>
        <source>为绿色弱、绿色盲辅助着色</source>
        <translation>Recolour for green-weak and green-blind readers</translation>
    </message>
    <message>
        <source>自动找图</source>
        <translation>Automatic figure</translation>
    </message>
    <message>
        <source>自动找出色觉检测图中隐藏的图形并着色，无需 map 文件</source>
        <translation>Find the hidden figure of a colour-vision test chart and recolour it, without a map file</translation>
    </message>
    <message>
        <source>复制画面</source>
        <translation>Copy frame</translation>
    </message>
    <message>
        <source>把当前显示的画面复制到剪贴板</source>
        <translation>Copy the frame shown to the clipboard</translation>
    </message>
    <message>
        <source>粘贴图片</source>
        <translation>Paste picture</translation>
    </message>
    <message>
        <source>显示剪贴板中的图片</source>
        <translation>Show the picture on the clipboard</translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation>Save as…</translation>
    </message>
    <message>
        <source>把当前显示的画面保存为新文件</source>
        <translation>Save the frame shown as a new file</translation>
    </message>
    <message>
        <source>高亮相似颜色</source>
        <translation>Highlight similar colours</translation>
    </message>
    <message>
        <source>单击图片上的一种颜色，其他颜色变淡；也可按住 Ctrl 单击图片</source>
        <translation>Click a colour of the picture to fade every other colour; Ctrl+click the picture does the same</translation>
    </message>
    <message>
        <source>取消高亮</source>
        <translation>Stop highlighting</translation>
    </message>
    <message>
        <source>取消高亮相似颜色（Esc）</source>
        <translation>Stop highlighting similar colours (Esc)</translation>
    </message>
    <message>
        <source>放宽容差</source>
        <translation>Wider tolerance</translation>
    </message>
    <message>
        <source>高亮更多相近的颜色（也可 Shift+滚轮）</source>
        <translation>Highlight more of the nearby colours (or Shift+wheel)</translation>
    </message>
    <message>
        <source>收紧容差</source>
        <translation>Narrower tolerance</translation>
    </message>
    <message>
        <source>只高亮更接近的颜色（也可 Shift+滚轮）</source>
        <translation>Highlight only closer colours (or Shift+wheel)</translation>
    </message>
    <message>
        <source>指针旁显示颜色</source>
        <translation>Colour beside the pointer</translation>
    </message>
    <message>
        <source>在指针旁显示所指颜色的名称和数值</source>
        <translation>Show the name and values of the colour under the pointer beside it</translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>打开 data.dat文件出错</source>
        <translation>Error opening data.dat</translation>
    </message>
    <message>
        <source>读取data.dat错误，确认文件存在</source>
        <translation>Error reading data.dat; make sure the file exists</translation>
    </message>
    <message>
        <source>写入 data.dat文件出错</source>
        <translation>Error writing data.dat</translation>
    </message>
    <message>
        <source>data.dat 是符号链接：为免写到书本文件夹以外的文件，不写入链接。</source>
        <translation>data.dat is a symbolic link: links are not written through, so that no file outside the book folder is written.</translation>
    </message>
    <message>
        <source>data.dat 已超过 16 MB，超出部分不会被读取，新记录将无法识别，因此没有写入。</source>
        <translation>data.dat is larger than 16 MB: what lies beyond is never read and a new record could never be recognised, so nothing was written.</translation>
    </message>
    <message>
        <source>图片太小或基准点太大：特征采样点超出图片范围，无法提取本图片特征。请在设置中减小基准点。</source>
        <translation>The picture is too small or the base point too large: the fingerprint samples lie outside the picture, so its fingerprint cannot be taken. Lower the base point in the settings.</translation>
    </message>
    <message>
        <source>请在本软件同级目录建立map文件夹！</source>
        <translation>Please create a map folder beside this program!</translation>
    </message>
    <message>
        <source>文件已保存！</source>
        <translation>File saved!</translation>
    </message>
    <message>
        <source>图像识别失败</source>
        <translation>Picture recognition failed</translation>
    </message>
    <message>
        <source>请确认对应的map文件存在！</source>
        <translation>Please make sure the matching map file exists!</translation>
    </message>
    <message>
        <source>该图片对应的map文件名称进行了不正当改变或文件损害</source>
        <translation>The map file of this picture has been renamed improperly or is damaged</translation>
    </message>
    <message>
        <source>两次提取的图片大小与当前图片不一致，无法生成map文件。请重新执行步骤1和步骤2。</source>
        <translation>The two captured pictures differ in size from the current picture, so no map file can be made. Please carry out steps 1 and 2 again.</translation>
    </message>
    <message>
        <source>色调标志位 flag 数值错误!（OperColor2()） </source>
        <translation>Wrong value of the hue flag! (OperColor2()) </translation>
    </message>
    <message>
        <source>PicNumber 值为100，图片编号错误！
点击确定打开帮助网页。</source>
        <translation>PicNumber is 100: the picture number is wrong!
Click OK to open the help page.</translation>
    </message>
    <message>
        <source>PicNumber 值为100，图片编号错误！</source>
        <translation>PicNumber is 100: the picture number is wrong!</translation>
    </message>
    <message>
        <source>点击确定打开帮助网页。</source>
        <translation>Click OK to open the help page.</translation>
    </message>
    <message>
        <source>提取本图片特征完成，请进入下一张</source>
        <translation>The fingerprint of this picture is taken; please go on to the next one</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>The disk is full</translation>
    </message>
    <message>
        <source>磁盘配额已用完</source>
        <translation>The disk quota is used up</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>No permission to write</translation>
    </message>
    <message>
        <source>磁盘是只读的</source>
        <translation>The disk is read-only</translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation>The folder does not exist</translation>
    </message>
    <message>
        <source>路径中有一项不是文件夹</source>
        <translation>A part of the path is not a folder</translation>
    </message>
    <message>
        <source>同名的是一个文件夹</source>
        <translation>A folder has that name</translation>
    </message>
    <message>
        <source>是符号链接，为安全起见不跟随链接写入</source>
        <translation>It is a symbolic link, which is not written through, for safety</translation>
    </message>
    <message>
        <source>路径太长</source>
        <translation>The path is too long</translation>
    </message>
    <message>
        <source>磁盘读写出错</source>
        <translation>Disk input/output error</translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation>The file is too large</translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation>Too many open files</translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation>Not enough memory</translation>
    </message>
    <message>
        <source>文件正被占用</source>
        <translation>The file is in use</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>A file of that name exists</translation>
    </message>
    <message>
        <source>Vantrel 2.40 色觉阅读器</source>
        <translation>Vantrel 2.40 Colour Vision Reader</translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation>System error (number %1)</translation>
    </message>
</context>
<context>
    <name>export</name>
    <message>
        <source>没有可保存的画面</source>
        <translation>There is no frame to save</translation>
    </message>
    <message>
        <source>只能保存为 PNG、JPEG、BMP 或 WebP 文件：%1</source>
        <translation>Only PNG, JPEG, BMP or WebP files can be saved: %1</translation>
    </message>
    <message>
        <source>不能覆盖正在显示的图片：%1</source>
        <translation>The picture shown cannot be overwritten: %1</translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation>Cannot write %1: %2</translation>
    </message>
    <message>
        <source>画面已保存到 %1</source>
        <translation>Frame saved to %1</translation>
    </message>
</context>
<context>
    <name>folderlist</name>
    <message>
        <source>子文件夹超过 %1 层，更深的子文件夹没有列出</source>
        <translation>Subfolders go deeper than %1 levels; the deeper ones are not listed</translation>
    </message>
    <message>
        <source>文件夹中的项目超过 %1 个，其余的没有列出</source>
        <translation>The folder holds more than %1 entries; the rest are not listed</translation>
    </message>
</context>
<context>
    <name>opendialog</name>
    <message>
        <source>选择图片</source>
        <translation>Choose a picture</translation>
    </message>
</context>
<context>
    <name>picture</name>
    <message>
        <source>%1 is too large: %2 × %3 pixels (%4 megapixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, above the budget of %1 megapixels per picture (--max-megapixels, setting limits/max-megapixels)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>, above the %1 megapixels left of the memory budget (%2 megapixels in all, a quarter of the memory; %3 held by other pictures)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>The picture cannot be drawn at %1 × %2 pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Not enough memory for the picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the metafile has no size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the metafile could not be drawn</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the enhanced metafile is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the metafile reader could not start</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Windows metafile is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not enough memory for the metafile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the metafile is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>not a metafile</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a comment record is longer than its record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an EMF+ record is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>an EMF+ record has an impossible size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the enhanced metafile is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the description lies outside the header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the palette is larger than the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the pixel format lies outside the header</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the end record is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the palette lies outside the end record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the enhanced metafile header is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the header record has an impossible size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the enhanced metafile has no end record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a record has an impossible size</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a second header record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a comment record is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the placeable header is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Windows metafile header is cut short</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Windows metafile header is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the largest record is larger than the file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the Windows metafile has no end record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: the icon file is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: its size cannot be read from its header (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: it decodes larger than its header says</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: not a picture format that is read (%2)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: %2 pictures are not read, only %3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>%1 is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Cannot read %1: not a file</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drawing holds a damaged embedded picture</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drawing holds an embedded picture as text</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drawing holds an embedded picture of a format not read</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drawing holds an embedded picture too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drawing declares entities</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drawing refers to a file outside it</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drawing made of the metafile is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a bitmap header is damaged</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a bitmap in the metafile is too large</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a bitmap&apos;s palette is larger than its record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>a bitmap is larger than its record</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the drawing reaches far beyond its size</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>The printer could not be started</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>webpage</name>
    <message>
        <source>无法启动浏览器，请手动打开以下地址：</source>
        <translation>No browser could be started; please open this address yourself:</translation>
    </message>
</context>
</TS>
