// Markup that tries to run script, in the forms the terminal's sanitiser is
// tested against: script elements, handlers as expressions, functions and
// entities, javascript: addresses plain and encoded, SVG and MathML,
// `<img src=x onerror=...>`, markup that re-forms on parsing, comments and
// CDATA. Every payload calls top.__pwn() (which the test page defines) if
// any of it ever runs in the browser.
const RUN = 'top.__pwn()';

const table = [
  // Script elements in several spellings.
  '<script>RUN</script>',
  '<SCRIPT SRC=x>RUN</SCRIPT>',
  '<scr<script>ipt>RUN</script>',
  '<script/x>RUN</script>',
  '<ScRiPt\n>RUN</sCrIpT>',
  // Event handlers: expressions, function definitions, entities, and
  // look-alikes of the session's own handler form.
  '<b onmouseover="RUN">x</b>',
  '<div onclick="RUN">x</div>',
  '<div onclick="function f(){RUN}; f()">x</div>',
  '<div onclick="(function(){RUN})()">x</div>',
  '<div onclick="&#116;op.__pwn&#x28;)">x</div>',
  '<div ONCLICK="RUN" onFocus="RUN" tabindex=0>x</div>',
  "<div onclick=\"return HandleEvent(event, 'click','x','1',''); RUN\">x</div>",
  "<div onclick=\"return HandleEvent(event, 'click','x','1',RUN);\">x</div>",
  "<div onclick=\"return HandleEvent(event, 'click','x','1','\\'+(RUN)+\\'');\">x</div>",
  "<div onmouseover=\"return HandleEvent(event, 'click','x','1','');\">x</div>",
  // javascript: addresses, plain and encoded.
  '<a href="javascript:RUN">x</a>',
  '<a href="&#106;avascript:RUN">x</a>',
  '<a href="&#x6A;&#x61;vascript&colon;RUN">x</a>',
  '<a href=" JaVaScRiPt:RUN">x</a>',
  '<a href="java&#x09;script:RUN">x</a>',
  '<a href="vbscript:msgbox(1)">x</a>',
  '<a href="data:text/html,&lt;script&gt;RUN&lt;/script&gt;">x</a>',
  '<img src="javascript:RUN">',
  "<img src=\"data:image/svg+xml,&lt;svg onload='RUN'/&gt;\">",
  '<form action="javascript:RUN"><input type=submit formaction="javascript:RUN">' +
    '<button formaction="javascript:RUN">go</button></form>',
  '<iframe src="javascript:RUN"></iframe><object data="javascript:RUN"></object>' +
    '<embed src="javascript:RUN">',
  '<base href="javascript:RUN//"><meta http-equiv=refresh content="0;url=javascript:RUN">',
  // SVG and MathML with handlers.
  '<svg onload="RUN"><circle r=5 onclick="RUN"/></svg>',
  '<svg><a xlink:href="javascript:RUN"><text>x</text></a></svg>',
  '<math><mi xlink:href="javascript:RUN" onclick="RUN">x</mi></math>',
  '<img src=x onerror=RUN>',
  '<img src=x onerror="RUN"/><video><source onerror="RUN"></video>',
  // Nested and mis-nested markup that re-forms active content on parsing.
  '<p><b><i>x</b>y<img src=x onerror=RUN></p>',
  '<svg><p><style><img src=x onerror=RUN></style></p></svg>',
  '<noscript><p title="</noscript><img src=x onerror=RUN>"></noscript>',
  '<table><td><a href="javascript:RUN">x</table>',
  '<math><mtext><table><mglyph><style><img src=x onerror=RUN>',
  '<div><template><img src=x onerror=RUN></template></div>',
  '<select><option><img src=x onerror=RUN></option></select>',
  '<textarea></textarea><img src=x onerror=RUN></textarea>',
  // Comments and CDATA.
  '<!--<script>RUN</script>-->',
  '<!--><img src=x onerror=RUN>-->',
  '<![CDATA[<img src=x onerror=RUN>]]>',
  '<!-- --!><img src=x onerror=RUN>-->',
  // Styles that fetch or run.
  "<style>@import 'javascript:RUN';</style>" +
    '<span style="background:url(javascript:RUN)">x</span>',
];

export const hostileMarkup = table.map((markup) => markup.replaceAll('RUN', RUN));
