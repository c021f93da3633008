<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>CImageViewerView</name>
    <message>
        <source>原图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>二级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>三级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>四级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴的图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>适应窗口 </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找到图形（把握 %1%）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>未找到图形</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面已复制到剪贴板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪贴板中没有图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有可保存的画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存为</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高亮 ΔE≤%1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CSETPRA</name>
    <message>
        <source>参数设置 Vantrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请设置正确参数!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>注意：此选项只适合Quelvo版色觉检测图！其他版本图片不保证正确识别！建议使用专用格式阅读选项</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高级功能，请备份您先前的data.dat和mapx.dat数据后进行操作！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>忠告：如果图片经过本软件处理后，您仍然较难分辨正确答案，
说明你对红绿颜色的确太不敏感，请不要从事驾驶等相关工作！！
推荐使用“专用格式阅读”功能</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像识别基点必须是整数，请重新输入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像识别基点必须在 1 到 800000 之间，请重新输入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片直接阅读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>专用格式阅读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>（预留）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提取map图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>功能选择</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像识别基点</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>作者博客</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vantrel 主页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>其他精彩创意软件，请点击：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>ReadingSession</name>
    <message>
        <source>该图片现在为翻转状态!!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>找不到图片文件：</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已写入 %1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴的图片不属于任何文件夹，没有上一张和下一张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动找图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>辅助阅读（红色弱/红色盲）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>辅助阅读（绿色弱/绿色盲）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>直接阅读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>专用格式阅读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提取map图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>已高亮相似颜色：[ ] 调整容差，Esc 取消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有图片，无法取色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单击图片上要高亮的颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>容差 ΔE %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>app</name>
    <message>
        <source>就绪</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大写</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>数字</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>滚动</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vantrel 2.40 版</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>软件使用方法见说明文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于 Vantrel</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>确定</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>commands</name>
    <message>
        <source>文件(&amp;F)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>操作&amp;O</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>辅助(&amp;A)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出(&amp;X)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出应用程序；提示保存文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>设置</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>载入图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>原图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提取数据 步骤1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一页 步骤2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>上一页 步骤2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提取数据 步骤3</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>编号</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>关于</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>说明</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示程序信息，版本号和版权</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>二级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>三级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>四级</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翻转</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>主页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印活动文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示整页</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打印预览</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开一个现有文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>建立新文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>新建</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存活动文档</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>保存</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤消最后一步操作</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>撤消</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪切被选对象并将其置于剪贴板上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>剪切</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制被选对象并将其置于剪贴板上</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>插入剪贴板内容</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换到下一个窗格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>下一窗格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>切换回前一个窗格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>前一窗格</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>适应窗口</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>大于窗口的图片整张显示在窗口中间</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>实际大小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>按图片的实际大小显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放大显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缩小</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>缩小显示</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全屏</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>全屏显示，按 Esc 退出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翻页保留级别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>翻到上一张或下一张时保留当前的增强级别</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>第一张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示文件夹中的第一张图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>最后一张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示文件夹中的最后一张图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>辅助阅读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>一级到四级按所选的色觉类型辅助着色，代替图片直接阅读</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>红色弱/红色盲</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>为红色弱、红色盲辅助着色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>绿色弱/绿色盲</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>为绿色弱、绿色盲辅助着色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动找图</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>自动找出色觉检测图中隐藏的图形并着色，无需 map 文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>复制画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把当前显示的画面复制到剪贴板</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>粘贴图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>显示剪贴板中的图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>另存为…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>把当前显示的画面保存为新文件</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高亮相似颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>单击图片上的一种颜色，其他颜色变淡；也可按住 Ctrl 单击图片</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消高亮</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>取消高亮相似颜色（Esc）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>放宽容差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>高亮更多相近的颜色（也可 Shift+滚轮）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>收紧容差</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只高亮更接近的颜色（也可 Shift+滚轮）</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>指针旁显示颜色</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>在指针旁显示所指颜色的名称和数值</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>core</name>
    <message>
        <source>打开 data.dat文件出错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>读取data.dat错误，确认文件存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>写入 data.dat文件出错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data.dat 是符号链接：为免写到书本文件夹以外的文件，不写入链接。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>data.dat 已超过 16 MB，超出部分不会被读取，新记录将无法识别，因此没有写入。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图片太小或基准点太大：特征采样点超出图片范围，无法提取本图片特征。请在设置中减小基准点。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请在本软件同级目录建立map文件夹！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件已保存！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>图像识别失败</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>请确认对应的map文件存在！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>该图片对应的map文件名称进行了不正当改变或文件损害</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>两次提取的图片大小与当前图片不一致，无法生成map文件。请重新执行步骤1和步骤2。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>色调标志位 flag 数值错误!（OperColor2()） </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PicNumber 值为100，图片编号错误！
点击确定打开帮助网页。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>PicNumber 值为100，图片编号错误！</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>点击确定打开帮助网页。</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>提取本图片特征完成，请进入下一张</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁盘配额已用完</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁盘是只读的</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹不存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径中有一项不是文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同名的是一个文件夹</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>是符号链接，为安全起见不跟随链接写入</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>路径太长</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>磁盘读写出错</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件太大</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>打开的文件太多</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>内存不足</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件正被占用</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vantrel 2.40 色觉阅读器</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>系统错误（错误号 %1）</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>export</name>
    <message>
        <source>没有可保存的画面</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>只能保存为 PNG、JPEG、BMP 或 WebP 文件：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>不能覆盖正在显示的图片：%1</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>无法写入 %1：%2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>画面已保存到 %1</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>folderlist</name>
    <message>
        <source>子文件夹超过 %1 层，更深的子文件夹没有列出</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>文件夹中的项目超过 %1 个，其余的没有列出</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>opendialog</name>
    <message>
        <source>选择图片</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>picture</name>
    <message>
        <source>%1 is too large: %2 × %3 pixels (%4 megapixels)</source>
        <translation>%1 太大：%2 × %3 像素（%4 百万像素）</translation>
    </message>
    <message>
        <source>, above the budget of %1 megapixels per picture (--max-megapixels, setting limits/max-megapixels)</source>
        <translation>，超过了每张图片 %1 百万像素的限额（--max-megapixels，设置项 limits/max-megapixels）</translation>
    </message>
    <message>
        <source>, above the %1 megapixels left of the memory budget (%2 megapixels in all, a quarter of the memory; %3 held by other pictures)</source>
        <translation>，超过了内存限额剩余的 %1 百万像素（共 %2 百万像素，即内存的四分之一；其他图片占用 %3）</translation>
    </message>
    <message>
        <source>The picture cannot be drawn at %1 × %2 pixels</source>
        <translation>无法以 %1 × %2 像素绘制这张图片</translation>
    </message>
    <message>
        <source>Not enough memory for the picture</source>
        <translation>内存不足，无法容纳这张图片</translation>
    </message>
    <message>
        <source>the metafile has no size</source>
        <translation>图元文件没有尺寸</translation>
    </message>
    <message>
        <source>the metafile could not be drawn</source>
        <translation>无法绘制图元文件</translation>
    </message>
    <message>
        <source>the enhanced metafile is damaged</source>
        <translation>增强型图元文件已损坏</translation>
    </message>
    <message>
        <source>the metafile reader could not start</source>
        <translation>图元文件读取程序无法启动</translation>
    </message>
    <message>
        <source>the Windows metafile is damaged</source>
        <translation>Windows 图元文件已损坏</translation>
    </message>
    <message>
        <source>not enough memory for the metafile</source>
        <translation>内存不足，无法容纳图元文件</translation>
    </message>
    <message>
        <source>the metafile is too large</source>
        <translation>图元文件太大</translation>
    </message>
    <message>
        <source>not a metafile</source>
        <translation>不是图元文件</translation>
    </message>
    <message>
        <source>a comment record is longer than its record</source>
        <translation>注释记录比所在的记录还长</translation>
    </message>
    <message>
        <source>an EMF+ record is cut short</source>
        <translation>EMF+ 记录不完整</translation>
    </message>
    <message>
        <source>an EMF+ record has an impossible size</source>
        <translation>EMF+ 记录的大小不可能</translation>
    </message>
    <message>
        <source>the enhanced metafile is cut short</source>
        <translation>增强型图元文件不完整</translation>
    </message>
    <message>
        <source>the description lies outside the header</source>
        <translation>描述位于文件头之外</translation>
    </message>
    <message>
        <source>the palette is larger than the file</source>
        <translation>调色板比文件还大</translation>
    </message>
    <message>
        <source>the pixel format lies outside the header</source>
        <translation>像素格式位于文件头之外</translation>
    </message>
    <message>
        <source>the end record is cut short</source>
        <translation>结束记录不完整</translation>
    </message>
    <message>
        <source>the palette lies outside the end record</source>
        <translation>调色板位于结束记录之外</translation>
    </message>
    <message>
        <source>the enhanced metafile header is cut short</source>
        <translation>增强型图元文件的文件头不完整</translation>
    </message>
    <message>
        <source>the header record has an impossible size</source>
        <translation>文件头记录的大小不可能</translation>
    </message>
    <message>
        <source>the enhanced metafile has no end record</source>
        <translation>增强型图元文件没有结束记录</translation>
    </message>
    <message>
        <source>a record has an impossible size</source>
        <translation>有一条记录的大小不可能</translation>
    </message>
    <message>
        <source>a second header record</source>
        <translation>出现了第二个文件头记录</translation>
    </message>
    <message>
        <source>a comment record is cut short</source>
        <translation>注释记录不完整</translation>
    </message>
    <message>
        <source>the placeable header is cut short</source>
        <translation>可放置文件头不完整</translation>
    </message>
    <message>
        <source>the Windows metafile header is cut short</source>
        <translation>Windows 图元文件的文件头不完整</translation>
    </message>
    <message>
        <source>the Windows metafile header is damaged</source>
        <translation>Windows 图元文件的文件头已损坏</translation>
    </message>
    <message>
        <source>the largest record is larger than the file</source>
        <translation>最大的记录比文件还大</translation>
    </message>
    <message>
        <source>the Windows metafile has no end record</source>
        <translation>Windows 图元文件没有结束记录</translation>
    </message>
    <message>
        <source>Cannot read %1: the icon file is too large</source>
        <translation>无法读取 %1：图标文件太大</translation>
    </message>
    <message>
        <source>Cannot read %1: its size cannot be read from its header (%2)</source>
        <translation>无法读取 %1：无法从文件头读出图片大小（%2）</translation>
    </message>
    <message>
        <source>Cannot read %1: %2</source>
        <translation>无法读取 %1：%2</translation>
    </message>
    <message>
        <source>Cannot read %1: it decodes larger than its header says</source>
        <translation>无法读取 %1：解码出的图片比文件头所写的大</translation>
    </message>
    <message>
        <source>Cannot read %1: not a picture format that is read (%2)</source>
        <translation>无法读取 %1：不是本软件读取的图片格式（%2）</translation>
    </message>
    <message>
        <source>Cannot read %1: %2 pictures are not read, only %3</source>
        <translation>无法读取 %1：不读取 %2 图片，只读取 %3</translation>
    </message>
    <message>
        <source>%1 is too large</source>
        <translation>%1 太大</translation>
    </message>
    <message>
        <source>Cannot open %1: %2</source>
        <translation>无法打开 %1：%2</translation>
    </message>
    <message>
        <source>Cannot read %1: not a file</source>
        <translation>无法读取 %1：不是文件</translation>
    </message>
    <message>
        <source>the drawing holds a damaged embedded picture</source>
        <translation>图形中嵌入的图片已损坏</translation>
    </message>
    <message>
        <source>the drawing holds an embedded picture as text</source>
        <translation>图形中以文本形式嵌入了图片</translation>
    </message>
    <message>
        <source>the drawing holds an embedded picture of a format not read</source>
        <translation>图形中嵌入的图片格式不被读取</translation>
    </message>
    <message>
        <source>the drawing holds an embedded picture too large</source>
        <translation>图形中嵌入的图片太大</translation>
    </message>
    <message>
        <source>the drawing declares entities</source>
        <translation>图形中声明了实体</translation>
    </message>
    <message>
        <source>the drawing refers to a file outside it</source>
        <translation>图形引用了外部文件</translation>
    </message>
    <message>
        <source>the drawing made of the metafile is damaged</source>
        <translation>由图元文件生成的图形已损坏</translation>
    </message>
    <message>
        <source>a bitmap header is damaged</source>
        <translation>位图的信息头已损坏</translation>
    </message>
    <message>
        <source>a bitmap in the metafile is too large</source>
        <translation>图元文件中的位图太大</translation>
    </message>
    <message>
        <source>a bitmap&apos;s palette is larger than its record</source>
        <translation>位图的调色板比所在的记录还大</translation>
    </message>
    <message>
        <source>a bitmap is larger than its record</source>
        <translation>位图比所在的记录还大</translation>
    </message>
    <message>
        <source>the drawing reaches far beyond its size</source>
        <translation>图形超出其尺寸太远</translation>
    </message>
</context>
<context>
    <name>printing</name>
    <message>
        <source>The printer could not be started</source>
        <translation>无法启动打印机</translation>
    </message>
</context>
<context>
    <name>webpage</name>
    <message>
        <source>无法启动浏览器，请手动打开以下地址：</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
