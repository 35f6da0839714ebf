// Red and blue pulled apart by _Amount of the image's width, on a line that turns round at
// _Speed radians a second; green stays where it was.
in vec2 v_uv;
uniform sampler2D _MainTex;
uniform vec4 _MainTex_TexelSize;
uniform highp float _Time;
uniform float _Amount;
uniform float _Speed;
out vec4 o_color;

void main() {
    // Wrapped in high precision: half floats lose the angle after a few minutes of play.
    highp float turn = mod(_Time * _Speed, 6.28318531);
    // y counts the image's height, so it is scaled to make the split as long upright as flat.
    vec2 half_split = 0.5 * _Amount * vec2(cos(turn), sin(turn) * _MainTex_TexelSize.z * _MainTex_TexelSize.y);
    vec4 c = texture(_MainTex, v_uv);
    float red = texture(_MainTex, v_uv - half_split).r;
    float blue = texture(_MainTex, v_uv + half_split).b;
    o_color = vec4(red, c.g, blue, c.a);
}
